/*
 * Maps the keys numbered 74 to 86 to fixed English texts and gives nothing for any other key. The
 * views point at string literals, so they stay valid for the whole run.
 */
#include "game/content/BuiltInTexts.h"

namespace game {

std::optional<std::string_view> BuiltInText(LocalizationItemType key) {
  switch (key) {
    case LocalizationItemType::save_failed_notice:
      return "Your progress could not be saved: the storage is full or read-only";
    case LocalizationItemType::level_failed: return "Not this time";
    case LocalizationItemType::daily_puzzle: return "Daily puzzle";
    // Placeholders such as {0}, {name} and {count} are returned unfilled; the caller has to
    // replace them.
    case LocalizationItemType::daily_streak: return "Day {0} in a row";
    case LocalizationItemType::daily_solved_today: return "Solved today. Come back tomorrow!";
    case LocalizationItemType::category_complete: return "Category complete!";
    case LocalizationItemType::levels_solved: return "Levels solved";
    case LocalizationItemType::coins_earned: return "Coins earned";
    case LocalizationItemType::back_to_categories: return "Back to categories";
    case LocalizationItemType::locked_finish_category: return "Finish {name} first\nLevels left: {count}";
    case LocalizationItemType::locked_categories_to_finish: return "Categories to finish first: {count}";
    case LocalizationItemType::locked_finish_topic: return "Finish {name} first\nLevels left: {count}";
    case LocalizationItemType::locked_topics_to_finish: return "Topics to finish first: {count}";
    // Because of this default, a new key without a case compiles and simply has no built-in text.
    default: return std::nullopt;
  }
}

}  // namespace game
