/*
 * Takes the daily_streak text from the GameController, or starts from an empty one when no
 * controller exists, and fills in the day count.
 */
#include "game/services/DailyPuzzleTexts.h"

#include "game/core/GameController.h"
#include "game/services/Utils.h"

namespace game::daily_texts {

std::string Streak(int days) {
  const GameController* controller = GameController::Instance();
  std::string text = controller ? controller->GetLocalizedValue(LocalizationItemType::daily_streak) : "";
  Utils::FillPlaceholder(text, "{0}", std::to_string(days));
  return text;
}

}  // namespace game::daily_texts
