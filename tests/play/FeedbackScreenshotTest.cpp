#include <string>

#include "tests/play/LevelPlayFixture.h"

namespace {

using FeedbackScreenshotTest = LevelPlayFixture;

// Writes screenshots of the feedback a player feels when GLIMPSE_SHOTS names a folder: a look, not a
// check. A right answer mid-bounce, the reward's coins on their way to the counter, a hint being paid
// with its price flying out of the counter, and the erasure pill before the first charge.
TEST_F(FeedbackScreenshotTest, Moments) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  ChangeSettings({{"enableEducation", false}});
  ApplyShotSize();
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english") + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  auto letters = FirstLevelWhere([](const game::Level& level) {
    return level.AnswerType() == game::AnswerType::Letters && level.gameType == game::GameMode::Default;
  });
  OpenLevelAt(letters.first, letters.second);
  Screen()->UseHint(game::Hint::one_letter);
  Frames(12);
  Do("screenshot " + dir + "/feedback-1-hint-paid.png");
  Frames(60);
  const std::u32string answer = engine::unicode::Decode(game::LevelStateController::rightAnswerNoSpaces);
  ClickWord(engine::unicode::Encode(answer.substr(1)));
  Frames(14);
  Do("screenshot " + dir + "/feedback-2-mid-bounce.png");
  WaitForWinScreen();
  Frames(90);
  Do("screenshot " + dir + "/feedback-3-coins-flying.png");

  auto erasure = FirstLevelWhere([](const game::Level& level) {
    return level.AnswerType() == game::AnswerType::Letters && level.gameType == game::GameMode::Erasure;
  });
  StoreLevel(erasure.first, erasure.second);
  OpenAndWaitForPicture(erasure.first);
  Frames(30);
  Do("screenshot " + dir + "/feedback-4-erasure-pill.png");
}

}  // namespace
