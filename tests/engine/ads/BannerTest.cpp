/*
 * Checks the test network's banner from load to removal: where its strip lies on screen, who may
 * take it away, and what the listener hears. The BannerTest helper loads and shows a banner and
 * empties the listener on the way, so each test starts with a visible strip and reads just the
 * notes it caused itself. The strip is built and removed inside the calls, while the notifications
 * follow some frames later, which is why the scene is checked at once and the notes after more
 * frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine::ads {
namespace {

using testing::AdsTest;
using Notes = std::vector<std::string>;

class BannerTest : public AdsTest {
 protected:
  // A banner loaded and put on screen; its notifications have arrived.
  void ShowBanner(int heightPixels = 50) {
    Net().LoadBanner("Banner", heightPixels, &listener);
    FramesUntilNotified();
    ASSERT_EQ(listener.Take(), Notes{"banner loaded"});
    Net().ShowBanner("Banner", &listener);
    ASSERT_NE(Find("AdvertBanner/Strip"), nullptr) << "the strip appears at once";
    Frames(2);
    ASSERT_EQ(listener.Take(), Notes{"banner shown"});
  }
  // The strip's rectangle in screen pixels.
  static Rect StripPixels() {
    // Lays everything out first, since the strip may have been created or moved with no frame run
    // since, and its bounds would not yet be settled.
    ui::LayoutAll(World::Current());
    return ui::Screen::ToScreenRect(Find("AdvertBanner/Strip")->rect().WorldBounds());
  }
};

struct StripCase {
  const char* name;
  int width, height;
  BannerPosition position;
  int bannerPixels;
};

void PrintTo(const StripCase& c, std::ostream* out) { *out << c.name; }

// Takes WithParamInterface rather than TestWithParam because AdsTest already brings the gtest Test
// base, and a second one would be ambiguous.
class BannerStripTest : public BannerTest, public ::testing::WithParamInterface<StripCase> {};

// Exactly the asked pixels high, the viewport's full width, on the chosen edge, at any screen size.
TEST_P(BannerStripTest, CoversTheAskedPixelsAtItsEdge) {
  const StripCase& c = GetParam();
  StartInitialised(R"({"loadSeconds": 0})", c.width, c.height);
  Net().SetBannerPosition(c.position);
  ShowBanner(c.bannerPixels);
  const Rect strip = StripPixels();
  const Rect viewport = ui::Screen::Viewport();
  EXPECT_NEAR(strip.height, c.bannerPixels, 0.01);
  EXPECT_NEAR(strip.x, viewport.x, 0.01);
  EXPECT_NEAR(strip.width, viewport.width, 0.01);
  if (c.position == BannerPosition::TopCenter) {
    EXPECT_NEAR(strip.y, viewport.y, 0.01);
  } else {
    // The bottom edge is compared as a sum: on a 960 high viewport starting at 0, a 90 pixel strip
    // has to start at 870.
    EXPECT_NEAR(strip.y + strip.height, viewport.y + viewport.height, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BannerStripTest,
    ::testing::Values(StripCase{"SmallPhoneBottom", 540, 960, BannerPosition::BottomCenter, 90},
                      StripCase{"SmallPhoneTop", 540, 960, BannerPosition::TopCenter, 90},
                      StripCase{"TallPhoneBottom", 1080, 2340, BannerPosition::BottomCenter, 50},
                      StripCase{"TallPhoneTop", 1080, 2340, BannerPosition::TopCenter, 50}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return info.param.name; });

// The caller's hide is silent; a hide with destroy also drops the loaded banner.
TEST_F(BannerTest, HideBannerRemovesTheStripAndSendsNothing) {
  StartInitialised(R"({"loadSeconds": 0})");
  ShowBanner();
  Net().HideBanner(false);
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
  EXPECT_TRUE(Net().IsBannerLoaded());
  Frames(3);
  EXPECT_EQ(listener.Take(), Notes{});

  Net().ShowBanner("Banner", &listener);
  EXPECT_NE(Find("AdvertBanner/Strip"), nullptr);
  Net().HideBanner(true);
  EXPECT_FALSE(Net().IsBannerLoaded());
  Net().ShowBanner("Banner", &listener);
  Frames(2);
  // The first note belongs to the show made before the destroying hide, which did not cancel it.
  // The second answers the show that found no banner.
  EXPECT_EQ(listener.Take(), (Notes{"banner shown", "banner error: no banner loaded"}));
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
}

// Like a failed refresh of a real banner, the network takes it away by itself and says so.
TEST_F(BannerTest, NetworkHidesItAfterBannerHideSeconds) {
  StartInitialised(R"({"bannerHideSeconds": 0.5})");
  ShowBanner();
  // Half a second is 30 frames. Two passed in ShowBanner after the show, so this reaches 27 with
  // the strip still up, and the next ten reach 37, past the limit.
  Frames(25);
  EXPECT_NE(Find("AdvertBanner/Strip"), nullptr);
  Frames(10);
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
  EXPECT_FALSE(Net().IsBannerLoaded());
  EXPECT_EQ(listener.Take(), Notes{"banner hidden"});
}

TEST_F(BannerTest, StaysThroughSceneLoadsAndReportsPresses) {
  StartInitialised(R"({"loadSeconds": 0})");
  ShowBanner();
  World::Current().LoadScene(2);
  Frames(2);
  // The button belongs to the newly loaded scene, so finding it proves the load took place before
  // the strip is pressed.
  EXPECT_NE(Find("Canvas/Button"), nullptr);
  EXPECT_EQ(Do("click AdvertBanner/Strip"), "");
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"banner click"});
}

}  // namespace
}  // namespace engine::ads
