/*
 * Walks one game through the advert offers and saves seven numbered screenshots. The order
 * matters, as each picture shows the state left by the steps before it: the advert watched from
 * the hints panel starts the rest seen in pictures 4 and 5, and the solved level brings up the win
 * offer.
 */
#include <string>

#include "game/ads/RewardedAdButton.h"
#include "tests/play/RewardedAdFixture.h"

namespace {

using RewardedAdScreenshotTest = RewardedAdTest;

// Writes screenshots of the advert offers when GLIMPSE_SHOTS names a folder: a look, not a check.
// GLIMPSE_SHOTS_LANGUAGE and _SIZE choose the language and the screen; GLIMPSE_SHOTS_SETTING turns one
// boolean game setting on ("simplifiedWinPopup").
TEST_F(RewardedAdScreenshotTest, Offers) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  // Clears the small screen that the fixture's SetUp chose, before the requested size is applied.
  width_ = height_ = 0;
  ApplyShotSize();
  AdsOn();
  if (const std::string setting = ShotOption("GLIMPSE_SHOTS_SETTING", ""); !setting.empty()) {
    ChangeSettings({{setting.c_str(), true}});
  }
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english") + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenLevelAfterBoot("fruit_veg");

  std::string button = OpenCoinsPopup();
  Do("screenshot " + dir + "/1-coins-usable.png");
  // Starts the loading state directly instead of clicking, so the waiting look can be captured
  // without going through an advert.
  FindAny(button)->GetComponent<game::RewardedAdButton>()->StartLoading();
  Frames(7);
  Do("screenshot " + dir + "/2-coins-waiting.png");
  CloseCoinsPopup();

  Do("click Canvas/Game/Actions/Hints");
  Frames(20);
  Do("screenshot " + dir + "/3-hints-usable.png");
  Do("click " + kHintsAd);
  Watch();
  // Two seconds is well inside the default ten-second rest, so the timer is still running in
  // pictures 4 and 5.
  Do("wait 2");
  Do("screenshot " + dir + "/4-hints-resting.png");
  Do("key escape");
  Frames(10);

  button = OpenCoinsPopup();
  Do("screenshot " + dir + "/5-coins-resting.png");
  CloseCoinsPopup();

  Type(game::LevelStateController::rightAnswerNoSpaces);
  Frames(150);
  Do("screenshot " + dir + "/6-win-offer.png");
  // Just this one setting moves the offer to the simple screen; with any other, the button is
  // still on the full win screen.
  const bool simplified = ShotOption("GLIMPSE_SHOTS_SETTING", "") == "simplifiedWinPopup";
  Do("click " + (simplified ? kSimple + "/Actions/DoubleCoins" : kWin + "/Multiply"));
  Watch();
  Frames(20);
  Do("screenshot " + dir + "/7-win-multiplied.png");
}

}  // namespace
