/*
 * Supplies the English interface texts a new LocalizationData starts with, and brings older
 * content into the current shape. DefaultGameItems is the initializer of gameItems, so a
 * default-constructed record has these texts, while JsonForm's Blank clears them again for content
 * read from a file. GameController later copies gameItems into its text table by key. AfterLoad
 * has to run before anything uses a subcategory's name as its key or folder.
 */
#include "game/content/LocalizationData.h"

namespace game {

void LocalizationData::AfterLoad() {
  // The loop takes each subcategory by non-const reference because the fix-up is written into the
  // stored element; a copy would lose it.
  for (SubCategory& subCategory : subCategories) {
    // Only an empty name is filled, so a name already present wins: iconName "animals" with name
    // "" gives name "animals", while iconName "animals" with name "zoo" keeps "zoo". iconName
    // itself stays as it was, and a second run changes nothing.
    if (!subCategory.iconName.empty() && subCategory.name.empty()) subCategory.name = subCategory.iconName;
  }
}

// Builds a new list on every call, so a record can change or clear its texts without touching
// another record. The list need not follow the order of the enumeration, since each text carries
// its key. A key without an entry in the list that was loaded makes
// GameController::GetLocalizedValue return "Undefined", so a new key that the interface shows
// needs a text in the content as well as a name in the enumeration.
std::vector<LocalizationItem> LocalizationData::DefaultGameItems() {
  // A marker in double braces, such as {{category}} in sharing_text, is part of the text and has
  // to survive rewording, because GetLocalizedValue passes the text through RenderMustache
  // together with the current category's name. If a key is listed twice, the later text is ignored
  // when the table is filled.
  return {
      {LocalizationItemType::play_button, "Play"},
      {LocalizationItemType::about_button, "About"},
      {LocalizationItemType::quit_button, "Quit"},
      {LocalizationItemType::back_button, "Back"},
      {LocalizationItemType::about_text, "Get ready to solve some picture puzzles! Get stuck? Use hints! Earn coins by completing tasks or watching short videos! Have fun!"},
      {LocalizationItemType::locked_text, "locked"},
      {LocalizationItemType::reveal_one_letter, "Reveal one letter"},
      {LocalizationItemType::remove_excess, "Remove excess"},
      {LocalizationItemType::get_answer, "Get the answer"},
      {LocalizationItemType::get_coins, "Get coins"},
      {LocalizationItemType::watch_a_video, "Watch a video"},
      {LocalizationItemType::buy_for, "Buy for"},
      {LocalizationItemType::buy, "Buy"},
      {LocalizationItemType::continue_, "Continue"},
      {LocalizationItemType::main_menu, "Main menu"},
      {LocalizationItemType::level_complete, "Level complete!"},
      {LocalizationItemType::rate_text, "How do you like the gameplay so far? Please give us a feedback by rating the game in the store!"},
      {LocalizationItemType::rate, "Rate!"},
      {LocalizationItemType::later, "Not now"},
      {LocalizationItemType::never, "Never"},
      {LocalizationItemType::data_collection_consent, "Data collection consent"},
      {LocalizationItemType::personalized_ads, "Personalized advertisements"},
      {LocalizationItemType::ads_dialog, "Allow AD networks too use collected data and show personalized advertisements"},
      {LocalizationItemType::yes, "Yes"},
      {LocalizationItemType::no, "No"},
      {LocalizationItemType::saved_progress_message, "Looks like you have a better progress!"},
      {LocalizationItemType::wish_to_load, "Do you wish to load it?"},
      {LocalizationItemType::gdpr_dialog, "Hello there! Just to let you know, we use your gameplay and device data with your consent to improve our game!"},
      {LocalizationItemType::gdpr_dialog_ads, "Do you want us to present you relevant advertising that fits your interests?"},
      {LocalizationItemType::confirm, "Confirm"},
      {LocalizationItemType::learn_more, "Learn more"},
      {LocalizationItemType::remove_one_option, "Remove one option"},
      {LocalizationItemType::remove_two_options, "Remove two options"},
      {LocalizationItemType::chanse_to_mistake, "Chance to mistake"},
      {LocalizationItemType::sharing_text, "Please help me to complete the level in the category «{{category}}»!"},
      {LocalizationItemType::sharing_title, "Ask a friend for help"},
      {LocalizationItemType::sharing_button, "Ask friends"},
      {LocalizationItemType::bet, "Bet"},
      {LocalizationItemType::education_hints, "Get stuck? Use hints!"},
      {LocalizationItemType::education_clear, "Press the letter to clear. Swipe the to clear the field."},
      {LocalizationItemType::education_erasure, "Scrape the film to reveal the image!"},
      {LocalizationItemType::education_pixelate_button, "Press to make the image more clear!"},
      {LocalizationItemType::education_aim_button, "Press to start aiming. Press a second time to shoot!"},
      {LocalizationItemType::education_task_description, "Press to get usefull info about the task!"},
      {LocalizationItemType::education_bet, "How difficult this task is? Make a bet! If you answer incorrectly, then you will lose the bet, otherwise it will double"},
      {LocalizationItemType::more_games, "More games"},
      {LocalizationItemType::retry, "Retry"},
      {LocalizationItemType::settings, "Settings"},
      {LocalizationItemType::googleplaygames, "GP games"},
      {LocalizationItemType::privacy, "Privacy"},
      {LocalizationItemType::privacy_policy, "Privacy policy"},
      {LocalizationItemType::language, "Language"},
      {LocalizationItemType::sounds, "Sounds"},
      {LocalizationItemType::music, "Music"},
      {LocalizationItemType::ads_settings, "Ads settings"},
      {LocalizationItemType::advertising, "Advertising"},
      {LocalizationItemType::my_data, "My data"},
      {LocalizationItemType::policy, "Policy"},
      {LocalizationItemType::cloud_save, "Cloud save"},
      {LocalizationItemType::no_thanks, "No, thanks"},
      {LocalizationItemType::reload, "Reload"},
      {LocalizationItemType::unable_to_continue, "Unable to continue"},
      {LocalizationItemType::get, "Get"},
      {LocalizationItemType::coins, "coins"},
      {LocalizationItemType::bonus, "bonus"},
      {LocalizationItemType::select_category, "Select a category"},
      {LocalizationItemType::suggest_gpgames, "Do you want to use GooglePlayGames to save your game progress to keep it always sync?"},
      {LocalizationItemType::education_chance_to_mistake, "You can answer incorrectly and the game will continue. If you answer correctly, you will get back the spent coins"},
      {LocalizationItemType::empty, ""},  };
}

}  // namespace game
