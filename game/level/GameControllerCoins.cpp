#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

// A balance at the edge of the range stays there: wrapping would turn a fortune into a debt.
int SaturatedSum(int balance, std::int64_t change) {
  constexpr std::int64_t kLow = std::numeric_limits<int>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(balance + change, kLow, kHigh));
}

}  // namespace

int GameController::GetCoinsCount() const { return Coins; }

void GameController::SpendCoins(Hint hint, const std::any&) {
  Coins = SaturatedSum(Coins, -static_cast<std::int64_t>(LevelStateController::GetHintPrice(hint)));
  saveManager->SetCoinsData(Coins);
  Utils::SetCoinsText();
}

void GameController::EarnCoins(int value, bool sound) {
  Coins = SaturatedSum(Coins, value);
  if (sound) SoundsController::PlayShared("coins");
  saveManager->SetCoinsData(Coins);
  Utils::SetCoinsText();
}

}  // namespace game
