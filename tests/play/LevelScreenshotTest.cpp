/*
 * Plays one chosen level from its first frames to the win screen and saves a picture at each
 * stage: half filled, wrong answer, menu, hints, solved and won. Settings and preferences are
 * written before the boot, and the level is stored in the progress after it.
 */
#include <cstdlib>
#include <string>

#include "tests/play/LevelPlayFixture.h"

namespace {

using LevelScreenshotTest = LevelPlayFixture;

// Writes screenshots of a level's main moments when GLIMPSE_SHOTS names a folder: a look, not a
// check. GLIMPSE_SHOTS_CATEGORY, _LEVEL and _LANGUAGE choose the level.
TEST_F(LevelScreenshotTest, MainMoments) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  const std::string category = ShotOption("GLIMPSE_SHOTS_CATEGORY", "fruit_veg");
  // GLIMPSE_SHOTS_SETTING turns one boolean game setting on ("simplifiedWinPopup").
  if (const std::string setting = ShotOption("GLIMPSE_SHOTS_SETTING", ""); !setting.empty()) {
    ChangeSettings({{setting.c_str(), true}});
  }
  ApplyShotSize();
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english") + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  game::LevelInfo progress = Controller().SaveManager().GetDirectoryState(category);
  progress.currentLevel = std::stoi(ShotOption("GLIMPSE_SHOTS_LEVEL", "1"));
  Controller().SaveGameState(progress);
  Controller().CurrentCategory = Controller().GetCategoryByName(category);
  engine::World::Current().LoadScene(1);
  Frames(22);
  // The results of these Do calls are not checked, so a step that fails does not stop the later
  // pictures.
  Do("screenshot " + dir + "/0-carried-in.png");
  WaitUntilPlayable();
  Do("screenshot " + dir + "/1-start.png");

  // Decoded to code points so that the cut below falls between letters and not inside a UTF-8
  // sequence.
  const std::u32string answer = engine::unicode::Decode(game::LevelStateController::rightAnswerNoSpaces);
  // The division rounds down: of the five letters of "apple" the first two, "ap", are clicked.
  ClickWord(engine::unicode::Encode(answer.substr(0, answer.size() / 2)));
  Do("screenshot " + dir + "/2-half.png");
  std::u32string rest = answer.substr(answer.size() / 2);
  // The rest goes in backwards to fill the slots wrongly: "ple" becomes "elp", giving "apelp".
  // This needs a rest that does not read the same both ways.
  ClickWord(engine::unicode::Encode(std::u32string(rest.rbegin(), rest.rend())));
  Frames(3);
  Do("screenshot " + dir + "/3-wrong.png");
  Do("click Canvas/Game/TopMenu/Menu");
  Frames(20);
  Do("screenshot " + dir + "/3-menu.png");
  Do("key escape");
  Do("click Canvas/Game/Actions/Hints");
  Frames(20);
  Do("screenshot " + dir + "/4-hints.png");
  Do("click Canvas/Popups/HintsPopup/Buttons/Solve");
  Frames(30);
  Do("screenshot " + dir + "/5-solved.png");
  Frames(60);
  Do("screenshot " + dir + "/6-win.png");
  Frames(100);
  Do("screenshot " + dir + "/7-win-later.png");
}

}  // namespace
