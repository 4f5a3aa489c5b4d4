/*
 * Fills the newer level fields from their older names after loading, and tells variants levels
 * from letters levels.
 */
#include "game/content/Level.h"

namespace game {

Level::Level(int index) : index(index), rightAnswer("?") {}

game::AnswerType Level::AnswerType() const {
  return wrongAnswers.size() > 2 ? game::AnswerType::Variants : game::AnswerType::Letters;
}

void Level::AfterLoad() {
  if (number != 0 && index == 0) index = number;
  if (cost != 0 && reward == 0) reward = cost;
}

}  // namespace game
