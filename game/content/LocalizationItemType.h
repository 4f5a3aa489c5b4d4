/*
 * Defines the numbered keys that identify interface texts, along with their count and the
 * conversions to and from names. The values run from 0 to 86 without gaps, which lets the name
 * table be a plain array and the count serve as its size and upper bound.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Keys of the interface texts; stored as the integer value.
enum class LocalizationItemType : std::int32_t {
  // Since the number is what gets stored, renumbering or inserting a key would make existing data
  // point at another text; a new key takes the next free number at the end. Zero is also the key
  // of a default-constructed LocalizationItem.
  play_button = 0,
  about_button = 1,
  quit_button = 2,
  back_button = 3,
  about_text = 4,
  locked_text = 5,
  reveal_one_letter = 6,
  remove_excess = 7,
  get_answer = 8,
  get_coins = 9,
  watch_a_video = 10,
  buy = 11,
  continue_ = 12,  // "continue" is a C++ keyword; ToString still gives "continue"
  main_menu = 13,
  level_complete = 14,
  rate_text = 15,
  rate = 16,
  never = 17,
  later = 18,
  data_collection_consent = 19,
  personalized_ads = 20,
  ads_dialog = 21,
  yes = 22,
  no = 23,
  saved_progress_message = 24,
  wish_to_load = 25,
  gdpr_dialog = 26,
  gdpr_dialog_ads = 27,
  confirm = 28,
  learn_more = 29,
  remove_one_option = 30,
  remove_two_options = 31,
  // The spelling is part of the name that texts are matched against, so correcting it here and in
  // the name table would break texts that use it.
  chanse_to_mistake = 32,
  sharing_text = 33,
  sharing_title = 34,
  sharing_button = 35,
  bet = 36,
  education_hints = 37,
  education_clear = 38,
  education_erasure = 39,
  education_pixelate_button = 40,
  education_pixelate_image = 41,
  education_aim_button = 42,
  education_aim_image = 43,
  education_task_description = 44,
  education_bet = 45,
  more_games = 46,
  retry = 47,
  sharing_message = 48,
  settings = 49,
  googleplaygames = 50,
  privacy = 51,
  language = 52,
  sounds = 53,
  music = 54,
  privacy_policy = 55,
  ads_settings = 56,
  advertising = 57,
  my_data = 58,
  policy = 59,
  cloud_save = 60,
  no_thanks = 61,
  // An ordinary key with a text of its own, not a marker for "no key".
  empty = 62,
  reload = 63,
  unable_to_continue = 64,
  buy_for = 65,
  get = 66,
  coins = 67,
  select_category = 68,
  suggest_gpgames = 69,
  education_chance_to_mistake = 70,
  bonus = 71,
  locked_category_hint = 72,
  locked_subcategory_hint = 73,
  // From here to the end, each key also has an English fallback in BuiltInText.
  save_failed_notice = 74,
  level_failed = 75,
  daily_puzzle = 76,
  daily_streak = 77,
  daily_solved_today = 78,
  category_complete = 79,
  levels_solved = 80,
  coins_earned = 81,
  back_to_categories = 82,
  locked_finish_category = 83,
  locked_categories_to_finish = 84,
  locked_finish_topic = 85,
  locked_topics_to_finish = 86,};

// One more than the highest value, and it must grow with the enumeration: left at 87, a key
// numbered 87 would get an empty name from ToString and never be found by name.
inline constexpr int kLocalizationItemTypeCount = 87;

// The key's name as texts write it in placeholders ("play_button"); "" for a value outside the enumeration.
std::string_view ToString(LocalizationItemType key);
// The key with that exact name.
std::optional<LocalizationItemType> LocalizationItemTypeFromName(std::string_view name);

}  // namespace game
