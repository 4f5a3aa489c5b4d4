#include "game/ads/DailyWinLine.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/services/DailyPuzzleTexts.h"

namespace game {

void DailyWinLine::Start() {
  const GameController* controller = GameController::Instance();
  if (!controller || !controller->IsDailyPuzzle()) {
    gameObject().SetActive(false);
    return;
  }
  // The level's end has already counted today, so the streak shown includes it.
  const std::string line = controller->GetLocalizedValue(LocalizationItemType::daily_puzzle) + " · " +
                           daily_texts::Streak(controller->DailyPuzzleStreak());
  if (auto* label = GetComponent<engine::ui::Text>()) label->SetText(line);
}

}  // namespace game
