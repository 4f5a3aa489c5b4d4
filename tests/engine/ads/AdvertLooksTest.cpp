/*
 * Takes a banner, an interstitial and a rewarded advert through one run of the app and saves six
 * pictures along the way. All three are loaded up front, and each is shown and then stepped to the
 * moment worth seeing. The interstitial has to be closed before the rewarded advert is shown,
 * because the network refuses a second advert while one is on screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/ads/AdsFixture.h"

namespace engine::ads {
namespace {

using AdvertLooksTest = testing::AdsTest;

// Writes pictures of the adverts over the demo scene when GLIMPSE_SHOTS names a folder: a look,
// not a check. GLIMPSE_SHOTS_SIZE ("1080x2340") sets the screen.
TEST_F(AdvertLooksTest, OverlayAndBanner) {
  const char* dir = std::getenv("GLIMPSE_SHOTS");
  if (!dir || !*dir) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the pictures";
  int width = 540, height = 960;
  if (const char* size = std::getenv("GLIMPSE_SHOTS_SIZE")) {
    const std::string text = size;
    // "1080x2340" splits into 1080 and 2340. Without an x, npos + 1 wraps to 0 and both sides read
    // the whole number, so "800" gives 800 by 800.
    width = std::stoi(text.substr(0, text.find('x')));
    height = std::stoi(text.substr(text.find('x') + 1));
  }
  const std::string prefix = std::string(dir) + "/advert-" + std::to_string(width) + "x" + std::to_string(height) + "-";
  StartInitialised(R"({"loadSeconds": 0, "countdownSeconds": 5})", width, height);

  Net().LoadBanner("Banner", width >= 768 ? 50 : 90, &listener);
  Net().Load("Inter", PlacementKind::Interstitial, &listener);
  Net().Load("Reward", PlacementKind::Rewarded, &listener);
  Frames(2);
  Net().ShowBanner("Banner", &listener);
  Frames(2);
  EXPECT_TRUE(app_->RunFrameAndCapture(prefix + "banner-bottom.png"));
  Net().SetBannerPosition(BannerPosition::TopCenter);
  EXPECT_TRUE(app_->RunFrameAndCapture(prefix + "banner-top.png"));

  Net().Show("Inter", &listener);
  Frames(30);
  EXPECT_TRUE(app_->RunFrameAndCapture(prefix + "interstitial.png"));
  // At 60 frames a second these make five seconds, which with the 30 before them outlast the
  // countdown of 5.
  Frames(300);
  EXPECT_TRUE(app_->RunFrameAndCapture(prefix + "interstitial-done.png"));
  EXPECT_EQ(Do("click AdvertOverlay/Close"), "");
  Net().Show("Reward", &listener);
  Frames(30);
  EXPECT_TRUE(app_->RunFrameAndCapture(prefix + "rewarded.png"));
  Frames(300);
  EXPECT_TRUE(app_->RunFrameAndCapture(prefix + "rewarded-done.png"));
}

}  // namespace
}  // namespace engine::ads
