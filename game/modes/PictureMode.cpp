#include "game/modes/PictureMode.h"

#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/modes/ChoseAnAnswerManager.h"

namespace game {

bool PictureMode::WaitsForBet() {
  const GameController* controller = GameController::Instance();
  return controller && controller->UseBets() &&
         LevelStateController::currentLevel.AnswerType() == AnswerType::Variants && !ChoseAnAnswerManager::optionsShowed;
}

}  // namespace game
