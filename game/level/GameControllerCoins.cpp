#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

int GameController::GetCoinsCount() const { return Coins; }

void GameController::SpendCoins(Hint hint, const std::any&) {
  Coins -= LevelStateController::GetHintPrice(hint);
  saveManager->SetCoinsData(Coins);
  Utils::SetCoinsText();
}

void GameController::EarnCoins(int value, bool sound) {
  Coins += value;
  if (sound) SoundsController::PlayShared("coins");
  saveManager->SetCoinsData(Coins);
  Utils::SetCoinsText();
}

}  // namespace game
