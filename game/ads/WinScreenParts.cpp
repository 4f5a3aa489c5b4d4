/*
 * Free functions shared by the win screens, most of them driven by the finished level's result,
 * which they read from static fields of LevelStateController instead of taking it as a parameter.
 * The sign of the coins paid decides the branch: above zero allows the multiply offer and the coin
 * flight, while zero or less counts as a loss. Functions that are handed screen objects return
 * quietly when the object is absent, so a screen lacking one of them can still call them.
 */
#include "game/ads/WinScreenParts.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/services/LocalizedText.h"
#include "game/level/CoinFlights.h"
#include "game/level/LevelStateController.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game::win_screen {

void BindContinue(engine::ui::Button* continueButton) {
  if (!continueButton) return;
  // The listener captures nothing and looks the sounds up on the click, so it holds no pointer
  // into the screen.
  continueButton->onClick().AddListener([] {
    if (SoundsController* sounds = SoundsController::instance()) sounds->StopAllSounds();
    Utils::OnLevelComplete();
  });
}

void ShowDescription(engine::Object* panel) {
  if (!panel) return;
  panel->SetActive(true);
  if (auto* label = panel->GetComponentInChildren<engine::ui::Text>(true)) {
    label->SetText(LevelStateController::imageDescription);
  }
  SoundsController::PlayShared("blup");
}

bool OffersMultiply() {
  // Needs a live GameController, as does TitleTheLoss.
  const GameController& controller = *GameController::Instance();
  return (controller.UnityAds() || controller.AdMob()) && controller.MultipleCoinsAdReward() &&
         LevelStateController::completeLvlCoins > 0;
}

bool LevelLost() { return LevelStateController::completeLvlCoins <= 0; }

void TitleTheLoss(engine::Object* title) {
  auto* label = title ? title->GetComponent<engine::ui::Text>() : nullptr;
  if (!label) return;
  const GameController& controller = *GameController::Instance();
  constexpr LocalizationItemType key = LocalizationItemType::level_failed;
  auto* localized = title->GetComponent<LocalizedText>();
  // The component's key changes along with the label, or it would go on naming the win's text.
  if (localized) localized->key = key;
  label->SetText(controller.GetLocalizedValue(key));
}

void SendRewardToCounter(const engine::ui::Text* cost) {
  engine::Object* counter = engine::World::Current().FindWithTag("coinText");
  if (!counter) return;
  engine::Object* holder = counter->parent();
  // The search starts at the counter's parent, so a canvas on the counter itself is passed over.
  // This part runs after a loss too; only the flight below needs a positive payout.
  auto* canvas = holder ? holder->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  if (canvas && !canvas->isRootCanvas()) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(1);
  }
  const int paid = LevelStateController::completeLvlCoins;
  GameController* controller = GameController::Instance();
  if (cost && controller && paid > 0) coin_flights::Earn(cost->gameObject(), paid, controller->GetCoinsCount());
}

engine::Task CountCoins(engine::Ref<engine::ui::Text> label) {
  // Text and target are both read before the first wait, so a change of level state during the
  // pause cannot alter them.
  const std::string finalText = Utils::WinCoinsLabel();
  // The count runs to the amount the label ends on (a won bet shows the stake, not the payout).
  const int target = Utils::WinCoinsAmount();
  constexpr float kSeconds = 0.8f;
  // A short pause lets the screen settle before the number runs.
  co_await engine::WaitForSecondsRealtime{0.35f};
  // The label is tested again on each step because it may have gone while the task was waiting.
  for (float elapsed = 0; elapsed < kSeconds && label; elapsed += 1.0f / 30.0f) {
    const float t = elapsed / kSeconds;
    // Quadratic ease-out: fast at first, slow at the end. For a target of 100, t = 0.5 gives 1 -
    // 0.25 = 0.75, so 75 is shown; a target of -100 gives -75, which brings its own minus sign.
    const int shown = static_cast<int>(std::round(static_cast<float>(target) * (1 - (1 - t) * (1 - t))));
    label->SetText((shown >= 1 ? "+" : "") + std::to_string(shown));
    co_await engine::WaitForSecondsRealtime{1.0f / 30.0f};
  }
  // The loop can end just short of the target, so the exact text is set here.
  if (label) label->SetText(finalText);
}

}  // namespace game::win_screen
