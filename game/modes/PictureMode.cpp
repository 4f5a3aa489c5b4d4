/*
 * Gives the picture modes a shared test for a bet level still waiting for its answers, and puts a
 * hint's price and press handler on the level screen, skipping a label or button that is not
 * there.
 */
#include "game/modes/PictureMode.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/modes/ChoseAnAnswerManager.h"

namespace game {

bool PictureMode::WaitsForBet() {
  const GameController* controller = GameController::Instance();
  return controller && controller->UseBets() &&
         LevelStateController::currentLevel.AnswerType() == AnswerType::Variants && !ChoseAnAnswerManager::optionsShowed;
}

void PictureMode::ShowActionPrice(LevelFrontendController& screen, Hint hint) {
  if (screen.actionPrice) screen.actionPrice->SetText(std::to_string(LevelStateController::GetHintPrice(hint)));
}

void PictureMode::TakeGameAction(LevelFrontendController& screen, Hint hint, std::function<void()> onPress) {
  ShowActionPrice(screen, hint);
  if (!screen.gameAction) return;
  // Earlier listeners have to go first; otherwise one press would also run the handler of a
  // previous call.
  screen.gameAction->onClick().RemoveAllListeners();
  screen.gameAction->onClick().AddListener(std::move(onPress));
}

}  // namespace game
