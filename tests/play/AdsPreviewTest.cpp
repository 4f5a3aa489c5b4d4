/*
 * Plays a level from its banner through the win screen and a closed interstitial to the next
 * level's banner, reading each result from the scene's own objects.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "game/ads/AdsController.h"
#include "game/level/LevelStateController.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::LevelStateController;

// The settings `./run.sh --ads-preview` starts the game with: the whole advert flow on this machine.
class AdsPreviewTest : public LevelPlayFixture {};

TEST_F(AdsPreviewTest, TheSwitchShowsABannerEveryLevelAndAnInterstitialAfterTheSecond) {
  const std::filesystem::path resources = CopyResources();
  // Done before Start, so the game boots with the preview settings; without overwrite_existing,
  // copy_file throws when the target is already there.
  std::filesystem::copy_file(std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets/AdsPreview/details/settings/Game.json",
                             resources / "details/settings/Game.json",
                             std::filesystem::copy_options::overwrite_existing);
  // A countdown of one second lets the 1.1 second wait below outlast it before Close is clicked.
  std::ofstream(DataFile("ad-network.json")) << R"({"countdownSeconds": 1, "loadSeconds": 0.1})";
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  ASSERT_TRUE(Controller().ads) << "the preview settings leave adverts off";

  OpenLevelAt("fruit_veg", 2);
  ASSERT_EQ(Do("until AdvertBanner/Strip 5"), "");
  Type(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  // Time for the win screen to settle before looking for the banner and pressing Continue.
  Frames(90);
  EXPECT_EQ(Find("AdvertBanner"), nullptr) << "the win screen takes the banner away";
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  ASSERT_EQ(Do("until AdvertOverlay/Close 3"), "");
  ASSERT_EQ(Do("wait 1.1"), "");
  ASSERT_EQ(Do("click AdvertOverlay/Close"), "");
  WaitUntilPlayable();
  EXPECT_EQ(LevelStateController::currentLevel.index, 3);
  EXPECT_EQ(Do("until AdvertBanner/Strip 5"), "") << "the next level has its banner too";
}

}  // namespace
