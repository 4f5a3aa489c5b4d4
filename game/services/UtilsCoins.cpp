/*
 * Checks the player's coins against a hint's price and keeps the coin counter and price labels up
 * to date. A failed check leads straight into a counter refresh, so a refusal shows the real
 * balance with a pulse. Nothing is spent here.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

bool Utils::EnoughCoinsForHint(Hint hint) { return EnoughCoinsForHint(hint, true); }

// A balance equal to the price is enough: 30 coins buy a hint priced 30. Without a game controller
// the answer is false, as for a missing coin.
bool Utils::EnoughCoinsForHint(Hint hint, bool isSoundNeeded) {
  GameController* controller = GameController::Instance();
  if (controller && controller->GetCoinsCount() >= LevelStateController::GetHintPrice(hint)) return true;
  if (isSoundNeeded) SoundsController::PlayShared("wrong");
  SetCoinsText();
  return false;
}

void Utils::SetCoinsText() {
  if (LevelFrontendController::levelCompleted) return;
  GameController* controller = GameController::Instance();
  engine::Object* counter = engine::World::Current().FindWithTag("coinText");
  if (!controller || !counter) return;
  // A check repeated every frame (scratching without the coins) must not hold the pulse on its
  // first frame: a pulse under way plays on.
  auto* animator = counter->GetComponent<engine::Animator>();
  // A normalized time below 1 means the first pass of the clip is still running; the text below is
  // refreshed even then.
  const bool pulsing = animator && animator->IsCurrentState("coinDrag") && animator->GetCurrentStateNormalizedTime() < 1;
  if (animator && animator->HasState("coinDrag") && !pulsing) animator->Play("coinDrag", 0);
  if (auto* label = counter->GetComponentInChildren<engine::ui::Text>(true)) {
    label->SetText(std::to_string(controller->GetCoinsCount()));
  }
}

void Utils::SetUpCost(engine::Object* position, int value) {
  engine::Object* cost = position ? position->Find("Image/cost") : nullptr;
  auto* label = cost ? cost->GetComponent<engine::ui::Text>() : nullptr;
  if (label) label->SetText(std::to_string(value));
}

}  // namespace game
