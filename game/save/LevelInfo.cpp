/*
 * The hint fields go back to the values a new LevelInfo starts with.
 */
#include "game/save/LevelInfo.h"

namespace game {

void LevelInfo::ResetHints() {
  levelBet = 0;
  lettersOppened = 0;
  isLettersRemoved = false;
  openedPictures = 0;
  openedPlanks.clear();
  maskPath.clear();
  disclosedAnswers.clear();
  chanseUsed = false;
}

}  // namespace game
