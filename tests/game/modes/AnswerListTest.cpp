#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Level.h"
#include "game/modes/ChoseAnAnswerManager.h"

namespace game {
namespace {

struct AnswerListCase {
  size_t wrongAnswers;
  size_t buttons;
  size_t shown;       // answers that reach a button
  bool warned;        // the content does not match the screen
};

// Whatever the content gives, the right answer reaches a button and no button is asked to show
// more than one answer; a mismatch is reported once.
TEST(AnswersFor, FillsTheButtonsAndAlwaysKeepsTheRightAnswer) {
  const AnswerListCase cases[] = {
      {3, 4, 4, false},  // the shipped layout: four buttons, three wrong answers
      {5, 4, 4, true},   // too many: the last wrong answers give way
      {3, 2, 2, true},
      {3, 6, 4, true},   // too few: buttons stay empty
      {3, 0, 0, false},  // no buttons at all: nothing to show
  };
  std::vector<std::string> warnings;
  engine::log::SetSink([&warnings](engine::log::Level level, std::string_view line) {
    if (level == engine::log::Level::Warning) warnings.emplace_back(line);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wrongAnswers) + " wrong answers, " + std::to_string(c.buttons) + " buttons");
    warnings.clear();
    Level level(7);
    for (size_t i = 0; i < c.wrongAnswers; ++i) level.wrongAnswers.push_back("wrong " + std::to_string(i));
    level.rightAnswer = "Right";
    const auto answers = ChoseAnAnswerManager::AnswersFor(level, "right", c.buttons);
    EXPECT_EQ(answers.size(), c.shown);
    if (c.shown > 0) {
      EXPECT_EQ(std::count(answers.begin(), answers.end(), "right"), 1);
      EXPECT_EQ(answers.front(), "wrong 0");  // wrong answers keep their authored order
    }
    EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
    if (!warnings.empty()) EXPECT_NE(warnings[0].find("Level 7"), std::string::npos) << warnings[0];
  }
  engine::log::SetSink({});
}

}  // namespace
}  // namespace game
