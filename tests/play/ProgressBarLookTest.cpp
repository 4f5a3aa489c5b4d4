#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenTransition.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"
#include "tests/play/ScreenSize.h"

namespace {

using game::test::ScreenSize;

std::string CardPath(int index) {
  return std::string(kButtons) + "/CategoryButton[" + std::to_string(index) + "]";
}

struct BarCase {
  const char* name;
  int width;
  int height;
  const char* card;  // the card's path below the cards' parent once the list shows it
  bool insideTopic;  // the card is a category of the first topic, not a topic
  friend void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name << " " << c.width << "x" << c.height; }
};

// Progress bars: a fill that shows a share inside its rounded track.
class BarLookFixture : public LevelPlayFixture {
 protected:
  // Food one category of three complete, and animals (in nature) 3 levels of 24 solved.
  void BootWithSomeProgress(const std::string& language = "english") {
    WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + language + "\"}");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    StoreLevel("meals", 999);
    StoreLevel("animals", 4);
    ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
    ASSERT_TRUE(AfterTheFade());
  }
};

class CategoryBarLookTest : public BarLookFixture, public ::testing::WithParamInterface<BarCase> {};

class LoadingBarLookTest : public BarLookFixture, public ::testing::WithParamInterface<ScreenSize> {};

// Pixels (x,y from the top) in `area` that `fill` paints where its track does not: the frame with
// everything, without the fill, and without the fill and the track (`bare`: what hides the track).
std::vector<std::string> PaintedOutside(const engine::gfx::Texture& whole, const engine::gfx::Texture& withoutFill,
                                        const engine::gfx::Texture& bare, const engine::Rect& area, int& painted) {
  std::vector<std::string> outside;
  painted = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
      const int row = whole.Height() - 1 - y;
      const bool byFill = whole.GetPixel(x, row) != withoutFill.GetPixel(x, row);
      const bool byTrack = withoutFill.GetPixel(x, row) != bare.GetPixel(x, row);
      painted += byFill;
      if (byFill && !byTrack && outside.size() < 5) outside.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  return outside;
}

// A partly filled bar's fill stays inside its track's outline: every pixel the fill paints, the
// track paints too, so both rounded ends of the fill lie within the track's rounded caps.
TEST_P(CategoryBarLookTest, ThePartFillStaysInsideTheTracksRoundedEnds) {
  const BarCase& c = GetParam();
  width_ = c.width;
  height_ = c.height;
  BootWithSomeProgress();
  if (c.insideTopic) {
    ASSERT_EQ(Do("click " + CardPath(0)), "");
    ASSERT_TRUE(AfterTheFade());
  }
  const std::string card = std::string(kButtons) + "/" + c.card;
  engine::Object* fill = Find(card + "/Bar/ProgressBar");
  engine::Object* track = Find(card + "/Bar/Track");
  ASSERT_TRUE(fill && track);
  const std::string shown = TextAt(card + "/Bar/Progress/Text");
  ASSERT_NE(shown.substr(0, 2), "0/") << "a card with progress";

  const auto whole = FrameWithout({});
  const auto withoutFill = FrameWithout({fill});
  const auto bare = FrameWithout({fill, track});
  ASSERT_TRUE(whole && withoutFill && bare);
  const engine::Rect bar = engine::ui::Screen::ToScreenRect(Find(card + "/Bar")->rect().WorldBounds());
  int painted = 0;
  const std::vector<std::string> outside = PaintedOutside(*whole, *withoutFill, *bare, bar, painted);
  EXPECT_GT(painted, 0) << "the fill shows";
  EXPECT_EQ(outside, std::vector<std::string>{}) << "fill pixels (x,y from the top) outside the track of " << shown;
}

INSTANTIATE_TEST_SUITE_P(Cards, CategoryBarLookTest,
                         ::testing::Values(BarCase{"Topic", 540, 960, "CategoryButton[1]", false},
                                           BarCase{"Topic", 1080, 2340, "CategoryButton[1]", false},
                                           BarCase{"Category", 540, 960, "CategoryButton[0]", true},
                                           BarCase{"Category", 1080, 2340, "CategoryButton[0]", true}),
                         [](const ::testing::TestParamInfo<BarCase>& info) {
                           return std::string(info.param.name) + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The loading screen's bar grows by its horizontal scale; part way its fill keeps its rounded ends
// inside the track as well.
TEST_P(LoadingBarLookTest, ThePartFillStaysInsideTheTracksRoundedEnds) {
  width_ = GetParam().width;
  height_ = GetParam().height;
  ASSERT_TRUE(Start());
  engine::Object* fill = nullptr;
  for (int frame = 0; frame < 600; ++frame) {
    fill = Find("Canvas/LoadingScreen/Bar/LoadingBar");
    if (fill && fill->rect().localScale().x > 0.1f && fill->rect().localScale().x < 0.9f) break;
    fill = nullptr;
    app_->RunFrame();
  }
  ASSERT_TRUE(fill) << "the bar never stood part way";
  engine::Object* track = fill->parent();
  // The track is faint: drawn opaque, its own faintest edge pixels show where its outline runs.
  auto* trackImage = track->GetComponent<engine::ui::Image>();
  trackImage->SetColor(trackImage->color().WithAlpha(1));
  const auto whole = FrameWithout({});
  const auto withoutFill = FrameWithout({fill});
  const auto bare = FrameWithout({track});
  ASSERT_TRUE(whole && withoutFill && bare);
  int painted = 0;
  const engine::Rect area = engine::ui::Screen::ToScreenRect(track->rect().WorldBounds());
  const std::vector<std::string> outside = PaintedOutside(*whole, *withoutFill, *bare, area, painted);
  EXPECT_GT(painted, 0) << "the fill shows";
  EXPECT_EQ(outside, std::vector<std::string>{}) << "fill pixels (x,y from the top) outside the track at "
                                                 << fill->rect().localScale().x;
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingBarLookTest, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

using CategoryBarShots = BarLookFixture;

// Writes screenshots of the topics and of a topic's categories with partly filled bars in every
// language at both screen sizes, when GLIMPSE_SHOTS names a folder: a look, not a check.
TEST_F(CategoryBarShots, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
      const std::string name =
          dir + "/bars-" + language + "-" + std::to_string(width) + "x" + std::to_string(height);
      width_ = width;
      height_ = height;
      driver_.reset();
      app_.reset();
      BootWithSomeProgress(language);
      Do("screenshot " + name + "-topics.png");
      ASSERT_EQ(Do("click " + CardPath(0)), "");
      ASSERT_TRUE(AfterTheFade());
      Do("screenshot " + name + "-categories.png");
    }
  }
}

}  // namespace
