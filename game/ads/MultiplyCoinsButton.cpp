#include "game/ads/MultiplyCoinsButton.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/SimpleWinPopup.h"
#include "game/ads/WinPopup.h"
#include "game/core/GameController.h"
#include "game/level/CoinFlights.h"
#include "game/level/LevelStateController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

// Clamps to the range of int, so that a huge product pays the largest amount instead of wrapping
// round in the narrowing cast.
int Saturated(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void MultiplyCoinsButton::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "multiplayer", multiplayer);
  context.Bind(fields, "but", but);
}

void MultiplyCoinsButton::Start() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) return;
  if (multiplayer) multiplayer->SetText(std::to_string(controller->CoinsMultiplayer()) + "X");
  if (but) but->onClick().AddListener([this] { ShowAd(); });
}

void MultiplyCoinsButton::ShowAd() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->ads) return;
  // The answer may come after the win screen has closed, so the callback holds a Ref and checks it
  // instead of capturing this.
  const engine::Ref<MultiplyCoinsButton> self(this);
  controller->ads->ShowRewarded([self](RewardedStatus status) {
    if (MultiplyCoinsButton* button = self.Get()) status.isWatched ? button->Watched() : button->NotWatched();
  });
}

// The lock comes before the request, because an advert that is already loaded answers inside
// PrepareRewarded and unlocks the button again. If preparation fails, the button stays locked.
void MultiplyCoinsButton::NotWatched() {
  if (but) but->SetInteractable(false);
  GameController* controller = GameController::Instance();
  if (!controller || !controller->ads) return;
  const engine::Ref<MultiplyCoinsButton> self(this);
  controller->ads->PrepareRewarded([self](bool prepared) {
    if (MultiplyCoinsButton* button = self.Get(); button && button->but) button->but->SetInteractable(prepared);
  });
}

void MultiplyCoinsButton::Watched() {
  GameController& controller = *GameController::Instance();
  // A player who has just watched a rewarded advert is spared the interstitial of this level's end.
  controller.shouldShowInterstitial = false;
  const int64_t multiplier = controller.CoinsMultiplayer();
  // What the level paid that the multiplier applies to: the stake of a won bet, else the reward.
  const int64_t base = Utils::WinCoinsAmount();
  const std::string label = "+" + std::to_string(multiplier * base);
  if (controller.SimplifiedWinPopup()) {
    if (auto* screen = engine::World::Current().FindObjectOfType<SimpleWinPopup>()) {
      if (screen->cost) screen->cost->SetText(label);
      if (screen->actions)
        screen->actions->SetActive(screen->description && screen->description->gameObject().activeSelf());
    }
  } else if (auto* screen = engine::World::Current().FindObjectOfType<WinPopup>()) {
    if (screen->cost) screen->cost->SetText(label);
  }
  // The base itself was paid when the level ended.
  const int bonus = Saturated(base * (multiplier - 1));
  controller.EarnCoins(bonus, true);
  // The bonus belongs to the category of the level just won; it is stored as the level screen closes.
  LevelStateController::infoTosave.coinsEarned += bonus;
  coin_flights::Earn(gameObject(), bonus, controller.GetCoinsCount(), 0);
  gameObject().SetActive(false);
}

}  // namespace game
