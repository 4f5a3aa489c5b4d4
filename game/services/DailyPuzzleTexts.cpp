#include "game/services/DailyPuzzleTexts.h"

#include "game/core/GameController.h"

namespace game::daily_texts {
namespace {

const char* EnglishText(LocalizationItemType key) {
  switch (key) {
    case LocalizationItemType::daily_puzzle: return "Daily puzzle";
    case LocalizationItemType::daily_streak: return "Day {0} in a row";
    case LocalizationItemType::daily_solved_today: return "Solved today. Come back tomorrow!";
    default: return "";
  }
}

}  // namespace

std::string Text(LocalizationItemType key) {
  const GameController* controller = GameController::Instance();
  if (!controller || !controller->LocalizedText || !controller->LocalizedText->count(key)) return EnglishText(key);
  return controller->GetLocalizedValue(key);
}

std::string Streak(int days) {
  std::string text = Text(LocalizationItemType::daily_streak);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(days));
  return text;
}

}  // namespace game::daily_texts
