/*
 * Converts interface text keys to their written names and back through a single table indexed by
 * the key's integer value. Both directions read the same table, so a name produced by one is
 * accepted by the other.
 */
#include "game/content/LocalizationItemType.h"

#include <array>

namespace game {
namespace {

// The position of a name is its key's value, so the order must match the enumeration exactly:
// "continue" stands at 12 because continue_ is 12. Surplus names fail to compile, but missing ones
// would leave empty entries at the end without an error, and a swapped pair would go unnoticed.
constexpr std::array<std::string_view, kLocalizationItemTypeCount> kNames = {
    "play_button",
    "about_button",
    "quit_button",
    "back_button",
    "about_text",
    "locked_text",
    "reveal_one_letter",
    "remove_excess",
    "get_answer",
    "get_coins",
    "watch_a_video",
    "buy",
    "continue",
    "main_menu",
    "level_complete",
    "rate_text",
    "rate",
    "never",
    "later",
    "data_collection_consent",
    "personalized_ads",
    "ads_dialog",
    "yes",
    "no",
    "saved_progress_message",
    "wish_to_load",
    "gdpr_dialog",
    "gdpr_dialog_ads",
    "confirm",
    "learn_more",
    "remove_one_option",
    "remove_two_options",
    "chanse_to_mistake",
    "sharing_text",
    "sharing_title",
    "sharing_button",
    "bet",
    "education_hints",
    "education_clear",
    "education_erasure",
    "education_pixelate_button",
    "education_pixelate_image",
    "education_aim_button",
    "education_aim_image",
    "education_task_description",
    "education_bet",
    "more_games",
    "retry",
    "sharing_message",
    "settings",
    "googleplaygames",
    "privacy",
    "language",
    "sounds",
    "music",
    "privacy_policy",
    "ads_settings",
    "advertising",
    "my_data",
    "policy",
    "cloud_save",
    "no_thanks",
    "empty",
    "reload",
    "unable_to_continue",
    "buy_for",
    "get",
    "coins",
    "select_category",
    "suggest_gpgames",
    "education_chance_to_mistake",
    "bonus",
    "locked_category_hint",
    "locked_subcategory_hint",
    "save_failed_notice",
    "level_failed",
    "daily_puzzle",
    "daily_streak",
    "daily_solved_today",

    "category_complete",
    "levels_solved",
    "coins_earned",
    "back_to_categories",

    "locked_finish_category",
    "locked_categories_to_finish",
    "locked_finish_topic",
    "locked_topics_to_finish",};

}  // namespace

std::string_view ToString(LocalizationItemType key) {
  const auto value = static_cast<int>(key);
  // An enumeration with a fixed underlying type can hold any 32-bit integer, for instance a number
  // cast to it, so both bounds are checked before indexing. Values -1 and 87 both give an empty
  // view.
  if (value < 0 || value >= kLocalizationItemTypeCount) return {};
  return kNames[value];
}

std::optional<LocalizationItemType> LocalizationItemTypeFromName(std::string_view name) {
  for (int value = 0; value < kLocalizationItemTypeCount; ++value) {
    // The comparison is exact, including case: "Buy" finds nothing, while "buy" gives 11.
    if (kNames[value] == name) return static_cast<LocalizationItemType>(value);
  }
  return std::nullopt;
}

}  // namespace game
