/*
 * Holds the whole game configuration as one plain record and describes how it maps to JSON.
 * GameController copies the loaded record when the settings step finishes, clamps it, and builds
 * the save manager from it; the rest of the game reads it through the controller's accessors.
 * Clamping happens at that one point, so a value written later through MutableGameSettings() is
 * not bounded by it. A new setting needs a field with a default and an entry in the member list at
 * the end, and an accessor if it is to be read like the others.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Color.h"
#include "game/core/AnotherPublisherGame.h"
#include "game/core/InAppProduct.h"
#include "game/core/JsonForm.h"
#include "game/services/ThemeColor.h"

namespace game {

// The game configuration; the values below are those of a new record. Loading holds the bounded
// ones to their ranges (GameSettingsRanges.h).
struct GameSettings {
  // Which groups of the settings editor are unfolded; no effect at run time.
  bool isUnityIapSettingOpened = false;
  // Though without effect in play, these flags have JSON entries like the real settings, so the
  // editor's folding state is part of the same record.
  bool isAdsSettingOpened = false;
  bool isUnityAdsSettingOpened = false;
  bool isUnityAdMobSettingOpened = false;
  bool isGDPRSettingOpened = false;
  bool isSharingOptionsOpened = false;
  bool isGeneralOpened = false;
  bool isAdsIapOpened = false;
  bool isUIOpened = false;
  bool isColorsOpened = false;

  // Economy, letter board and screens.
  int defaultWinReward = 60;
  int solveTaskCost = 200;
  // The controller does not take its balance from here: Coins comes from SaveManager::GetCoins(),
  // and that class is given this record when it is built. A changed value can therefore reach the
  // player only through the save manager.
  int startCoins = 1000;
  int fullLettersCount = 16;
  bool isThirdRowRequired = false;
  int addSecondLineAfterXLetters = 12;
  bool disableCharacters = false;
  bool disableFireworks = false;
  bool disablePictureMoveInWithHand = false;
  bool simplifiedWinPopup = false;
  bool withoutWinPopup = false;
  bool enableSubcategories = true;
  bool imageDescriptionButton = false;
  bool debugButton = true;  // also writes the save file as plain JSON
  bool aboutButton = true;
  bool rightToLeftWords = false;
  bool multipleCoinsAdReward = true;
  int coinsMultiplayer = 3;
  // GameController::AppUrl() returns this address, or an empty string while no settings are
  // loaded.
  std::string gpAppUrl = "https://play.google.com/store/apps/details?id=com.example.glimpse";
  // Read through AppStoreUrl(), which, unlike AppUrl(), has no test for missing settings and so
  // may be called only once they are loaded.
  std::string iosAppUrl = "https://apps.apple.com/app/id0000000000";
  bool enableEducation = true;
  std::string backgroundIfWithoutImage;  // asset path without extension; "" is none
  bool useSimpleMenu = false;
  // GetColor searches this list from the front: of two entries with the same key the first is
  // used, and a key without an entry throws. It therefore needs an entry for each theme colour the
  // game asks for; the empty list of a new record satisfies none.
  std::vector<ThemeColor> colors;
  std::vector<engine::gfx::Color> levelColors;  // each level draws its colour from these; must not be empty

  // Game modes.
  int pixelateFirst = 15;
  int pixelateSecond = 20;
  int pixelateThird = 25;
  int finalImage = 50;
  float animationSpeed = 4.0f;
  int pixelateCost = 0;
  std::string pen;  // asset path of the erasure brush without extension; "" is none
  int erasureCost = 5;
  // The spelling is also the JSON key, as with huskFrequnecy and afterEeachLevel below. A
  // corrected key would no longer match settings files written with this one.
  float penFrequnecy = 0.15f;
  int huskFrequnecy = 3;
  int gridSize = 5;
  float aimSpeed = 6.0f;
  bool disableAiming = false;
  int plankCost = 20;
  int firstBet = 50;
  int secondBet = 60;
  int thirdBet = 70;
  int fourthBet = 80;
  bool useBets = false;
  bool deductCoinsWhenWrong = false;

  // Category locking.
  bool enableLevelLocking = true;
  // Together with the minimum below this sets how soon further categories open. With 4 open and
  // unfinished and a minimum of 2, the first locked category needs 4 + 1 - 2 = 3 finishes: the
  // open ones fall to 3, then 2, and the third finish leaves 1, which is topped up from the locked
  // ones.
  int unlockedAtStart = 4;
  // The number of unfinished open categories that is kept up while locked ones remain. A higher
  // value opens cards sooner: with 4 open, a minimum of 3 instead of 2 brings the first locked one
  // from 3 finishes down to 4 + 1 - 3 = 2. The count shown to the player never falls below 1.
  int mustBeAvailableAtLeast = 2;
  // Topics follow the same rule as categories but have their own switch and numbers, so either
  // kind can be locked without the other.
  bool enableSubcategoryLocking = true;
  int unlockedSubCategoriesAtStart = 2;
  // With 2 topics open at the start and a minimum of 1, the first locked topic opens after 2 + 1 -
  // 1 = 2 finishes, that is, once both open ones are done.
  int subCategoriesMustBeAvailableAtLeast = 1;

  // Rate popup, more games, cloud save and consent.
  bool isRatePopupNeeded = true;
  int afterEeachLevel = 10;
  bool isMoreGamesEnabled = false;
  // Entries are converted by the JsonForm of AnotherPublisherGame, so a new field of an entry has
  // to be listed there, not here.
  std::vector<AnotherPublisherGame> moreGamesItems;
  bool googlePlaySaves = false;
  bool instaLoginGpGames = false;
  int suggestToLoginToGPGamesAfterLevel = 10;
  bool GDPRconsent = false;
  bool consentOnStart = true;
  bool gdprButton = true;
  std::string policyLink = "https://example.com/privacy-policy";
  // The loaded value does not last: the settings step overwrites it from the "gdpr" preference,
  // and only a stored 1 gives true. SetNonpersonalizedAds changes just this field in memory, so a
  // choice that should survive a restart has to be stored in the preference as well.
  bool nonpersonalizedAds = false;
  bool sharing = false;

  // Advertising and products.
  bool unityAds = false;
  bool unityIap = false;
  // GameController::AnyAds() is true when this or unityAds is on, and only then does the boot add
  // an AdsController. With both off, as in a new record, code that uses the controller's `ads` has
  // to expect none. unityIap plays no part in that test.
  bool adMob = false;
  bool isBanner = false;
  bool bannerOnTop = false;
  int bannerEachLevel = 3;
  // The controller copies this list when the settings load and hands out the copy through
  // InAppProducts(). Changes made there leave this record as it was, and a reload replaces them
  // with a new copy.
  std::vector<InAppProduct> inAppProducts;
  bool disableAdsOnPurchase = false;
  std::string unityAdsGooglePlay;
  // The accessor has another name, UnityAdsIOS(), while the JSON key is the field's own name.
  std::string unityAdsApple;
  // One id for each pairing of platform and ad format. Unity Ads finds a unit by its exact id, so
  // these have to be spelled as they are in the ad project's own setup.
  std::string unityAdsAndroidRewardedID = "Android_Rewarded";
  std::string unityAdsAndroidInterstitialID = "Android_Interstitial";
  std::string unityAdsAndroidBannerID = "Android_Banner";
  std::string unityAdsIosRewardedID = "IOS_Rewarded";
  std::string unityAdsIosInterstitialID = "IOS_Interstitial";
  std::string unityAdsIosBannerID = "IOS_Banner";
  int coinsAdReward = 100;
  int showAdAfterLevel = 5;
  // Kept as text: "00:00:10" is ten seconds, and a minute and a half would be "00:01:30".
  std::string delayBetweenAds = "00:00:10";  // hours:minutes:seconds
  bool useRewardSettingsFromConsole = false;
  // An AdMob unit belongs to one app and one ad format, hence separate ids for Android and iOS and
  // for the three formats. The part before the slash names the publisher account, the part after
  // it the unit.
  std::string adMobAndroidRewardedID = "ca-app-pub-3940256099942544/5224354917";
  std::string adMobAndroidInterstitialID = "ca-app-pub-3940256099942544/1033173712";
  std::string adMobAndroidBannerID = "ca-app-pub-3940256099942544/6300978111";
  std::string adMobIosRewardedID = "ca-app-pub-3940256099942544/1712485313";
  std::string adMobIosInterstitialID = "ca-app-pub-3940256099942544/4411468910";
  std::string adMobIosBannerID = "ca-app-pub-3940256099942544/2934735716";

  // The daily puzzle: what solving the day's level pays (once a day), in place of the level's reward.
  int dailyPuzzleReward = 100;

  // The record's text form: its JSON.
  std::string ToString() const;
};

// Ties each JSON key to a field through a member pointer, so one list describes the record's text
// form. The compiler does not notice a field that is missing here; such a field would simply have
// no key. Removing or renaming a field, by contrast, fails to compile until its entry follows.
// Keys equal the field names, and changing one cuts the link to files already written with the old
// key.
template <>
struct JsonForm<GameSettings> {
  // The tuple's type grows with each entry, so it is left to `auto`. A static constexpr member is
  // implicitly inline, which lets several source files include this header without a separate
  // definition.
  static constexpr auto members = std::make_tuple(
      Member("isUnityIapSettingOpened", &GameSettings::isUnityIapSettingOpened),
      Member("isAdsSettingOpened", &GameSettings::isAdsSettingOpened),
      Member("isUnityAdsSettingOpened", &GameSettings::isUnityAdsSettingOpened),
      Member("isUnityAdMobSettingOpened", &GameSettings::isUnityAdMobSettingOpened),
      Member("isGDPRSettingOpened", &GameSettings::isGDPRSettingOpened),
      Member("isSharingOptionsOpened", &GameSettings::isSharingOptionsOpened),
      Member("isGeneralOpened", &GameSettings::isGeneralOpened),
      Member("isAdsIapOpened", &GameSettings::isAdsIapOpened),
      Member("isUIOpened", &GameSettings::isUIOpened),
      Member("isColorsOpened", &GameSettings::isColorsOpened),
      Member("defaultWinReward", &GameSettings::defaultWinReward),
      Member("solveTaskCost", &GameSettings::solveTaskCost),
      Member("startCoins", &GameSettings::startCoins),
      Member("fullLettersCount", &GameSettings::fullLettersCount),
      Member("isThirdRowRequired", &GameSettings::isThirdRowRequired),
      Member("addSecondLineAfterXLetters", &GameSettings::addSecondLineAfterXLetters),
      Member("disableCharacters", &GameSettings::disableCharacters),
      Member("disableFireworks", &GameSettings::disableFireworks),
      Member("disablePictureMoveInWithHand", &GameSettings::disablePictureMoveInWithHand),
      Member("simplifiedWinPopup", &GameSettings::simplifiedWinPopup),
      Member("withoutWinPopup", &GameSettings::withoutWinPopup),
      Member("enableSubcategories", &GameSettings::enableSubcategories),
      Member("imageDescriptionButton", &GameSettings::imageDescriptionButton),
      Member("debugButton", &GameSettings::debugButton),
      Member("aboutButton", &GameSettings::aboutButton),
      Member("rightToLeftWords", &GameSettings::rightToLeftWords),
      Member("multipleCoinsAdReward", &GameSettings::multipleCoinsAdReward),
      Member("coinsMultiplayer", &GameSettings::coinsMultiplayer),
      Member("gpAppUrl", &GameSettings::gpAppUrl),
      Member("iosAppUrl", &GameSettings::iosAppUrl),
      Member("enableEducation", &GameSettings::enableEducation),
      Member("backgroundIfWithoutImage", &GameSettings::backgroundIfWithoutImage),
      Member("useSimpleMenu", &GameSettings::useSimpleMenu),
      Member("colors", &GameSettings::colors),
      Member("levelColors", &GameSettings::levelColors),
      Member("pixelateFirst", &GameSettings::pixelateFirst),
      Member("pixelateSecond", &GameSettings::pixelateSecond),
      Member("pixelateThird", &GameSettings::pixelateThird),
      Member("finalImage", &GameSettings::finalImage),
      Member("animationSpeed", &GameSettings::animationSpeed),
      Member("pixelateCost", &GameSettings::pixelateCost),
      Member("pen", &GameSettings::pen),
      Member("erasureCost", &GameSettings::erasureCost),
      Member("penFrequnecy", &GameSettings::penFrequnecy),
      Member("huskFrequnecy", &GameSettings::huskFrequnecy),
      Member("gridSize", &GameSettings::gridSize),
      Member("aimSpeed", &GameSettings::aimSpeed),
      Member("disableAiming", &GameSettings::disableAiming),
      Member("plankCost", &GameSettings::plankCost),
      Member("firstBet", &GameSettings::firstBet),
      Member("secondBet", &GameSettings::secondBet),
      Member("thirdBet", &GameSettings::thirdBet),
      Member("fourthBet", &GameSettings::fourthBet),
      Member("useBets", &GameSettings::useBets),
      Member("deductCoinsWhenWrong", &GameSettings::deductCoinsWhenWrong),
      Member("enableLevelLocking", &GameSettings::enableLevelLocking),
      Member("unlockedAtStart", &GameSettings::unlockedAtStart),
      Member("mustBeAvailableAtLeast", &GameSettings::mustBeAvailableAtLeast),
      Member("enableSubcategoryLocking", &GameSettings::enableSubcategoryLocking),
      Member("unlockedSubCategoriesAtStart", &GameSettings::unlockedSubCategoriesAtStart),
      Member("subCategoriesMustBeAvailableAtLeast", &GameSettings::subCategoriesMustBeAvailableAtLeast),
      Member("isRatePopupNeeded", &GameSettings::isRatePopupNeeded),
      Member("afterEeachLevel", &GameSettings::afterEeachLevel),
      Member("isMoreGamesEnabled", &GameSettings::isMoreGamesEnabled),
      Member("moreGamesItems", &GameSettings::moreGamesItems),
      Member("googlePlaySaves", &GameSettings::googlePlaySaves),
      Member("instaLoginGpGames", &GameSettings::instaLoginGpGames),
      Member("suggestToLoginToGPGamesAfterLevel", &GameSettings::suggestToLoginToGPGamesAfterLevel),
      Member("GDPRconsent", &GameSettings::GDPRconsent),
      Member("consentOnStart", &GameSettings::consentOnStart),
      Member("gdprButton", &GameSettings::gdprButton),
      Member("policyLink", &GameSettings::policyLink),
      Member("nonpersonalizedAds", &GameSettings::nonpersonalizedAds),
      Member("sharing", &GameSettings::sharing),
      Member("unityAds", &GameSettings::unityAds),
      Member("unityIap", &GameSettings::unityIap),
      Member("adMob", &GameSettings::adMob),
      Member("isBanner", &GameSettings::isBanner),
      Member("bannerOnTop", &GameSettings::bannerOnTop),
      Member("bannerEachLevel", &GameSettings::bannerEachLevel),
      Member("inAppProducts", &GameSettings::inAppProducts),
      Member("disableAdsOnPurchase", &GameSettings::disableAdsOnPurchase),
      Member("unityAdsGooglePlay", &GameSettings::unityAdsGooglePlay),
      Member("unityAdsApple", &GameSettings::unityAdsApple),
      Member("unityAdsAndroidRewardedID", &GameSettings::unityAdsAndroidRewardedID),
      Member("unityAdsAndroidInterstitialID", &GameSettings::unityAdsAndroidInterstitialID),
      Member("unityAdsAndroidBannerID", &GameSettings::unityAdsAndroidBannerID),
      Member("unityAdsIosRewardedID", &GameSettings::unityAdsIosRewardedID),
      Member("unityAdsIosInterstitialID", &GameSettings::unityAdsIosInterstitialID),
      Member("unityAdsIosBannerID", &GameSettings::unityAdsIosBannerID),
      Member("coinsAdReward", &GameSettings::coinsAdReward),
      Member("showAdAfterLevel", &GameSettings::showAdAfterLevel),
      Member("delayBetweenAds", &GameSettings::delayBetweenAds),
      Member("useRewardSettingsFromConsole", &GameSettings::useRewardSettingsFromConsole),
      Member("adMobAndroidRewardedID", &GameSettings::adMobAndroidRewardedID),
      Member("adMobAndroidInterstitialID", &GameSettings::adMobAndroidInterstitialID),
      Member("adMobAndroidBannerID", &GameSettings::adMobAndroidBannerID),
      Member("adMobIosRewardedID", &GameSettings::adMobIosRewardedID),
      Member("adMobIosInterstitialID", &GameSettings::adMobIosInterstitialID),
      Member("adMobIosBannerID", &GameSettings::adMobIosBannerID),
      Member("dailyPuzzleReward", &GameSettings::dailyPuzzleReward));
};

}  // namespace game
