#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/gfx/Color.h"
#include "game/content/Category.h"
#include "game/content/LocalizationData.h"
#include "game/content/LocalizationItemType.h"
#include "game/content/SubCategory.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsProperties.h"
#include "game/core/InAppProduct.h"
#include "game/core/LoadingSettings.h"
#include "game/core/Localization.h"
#include "game/level/Hint.h"
#include "game/save/DataToSave.h"
#include "game/save/SaveManager.h"
#include "game/services/ThemeColor.h"

namespace game {

class AdsController;
class ILoadingStep;
class LoadingManager;
class GenericPopupController;
class ResourcesManager;

// The one long-lived object of the game: boots it, holds the configuration, the content of the
// current language, the category list, the coins and the save store, and offers small services.
class GameController : public engine::Component {
  ENGINE_COMPONENT("GameController")

 public:
  ~GameController() override;

  static GameController* Instance() { return instance.Get(); }

  // Settings, as read-only properties (plain pass-throughs unless noted).
#define GAME_SETTING_PROPERTY(Property, field) \
  const auto& Property() const { return gameSettings->field; }
  GAME_SETTINGS_PROPERTIES(GAME_SETTING_PROPERTY)
#undef GAME_SETTING_PROPERTY
  bool IsContentStoredOnWebServer() const { return loadingSettings.isContentStoredOnWebServer; }
  const std::string& HttpStorageUrl() const { return loadingSettings.httpStorageUrl; }
  const std::string& CheckInternetConnectionUrl() const { return loadingSettings.checkInternetConnectionUrl; }
  const std::string& CheckHostConnectionFile() const { return loadingSettings.checkHostConnectionFile; }
  const std::string& RemoteImagesExtension() const { return loadingSettings.remoteImagesExtension; }
  const std::vector<Localization>& Localizations() const { return loadingSettings.localizations; }
  const std::string& AppStoreUrl() const { return gameSettings->iosAppUrl; }
  const std::string& UnityAdsIOS() const { return gameSettings->unityAdsApple; }
  static std::string AppUrl();
  bool AnyAds() const { return gameSettings && (gameSettings->unityAds || gameSettings->adMob); }
  bool NonpersonalizedAds() const { return gameSettings->nonpersonalizedAds; }
  void SetNonpersonalizedAds(bool value) { gameSettings->nonpersonalizedAds = value; }
  std::vector<InAppProduct>& InAppProducts() { return _inAppProducts; }
  bool IsSettingsReady() const { return gameSettings.has_value(); }
  bool IsDataReady() const;
  bool LoadingScreenClosed() const;
  const Level& CurrentLevel() const { return CurrentCategory.currentLevel; }

  const game::LoadingSettings& LoadingSettings() const { return loadingSettings; }
  const game::GameSettings& GameSettings() const { return *gameSettings; }
  game::GameSettings& MutableGameSettings() { return *gameSettings; }
  game::ResourcesManager& ResourcesManager() const { return *resourcesManager; }
  bool HasResourcesManager() const { return resourcesManager != nullptr; }
  game::SaveManager& SaveManager() const { return *saveManager; }
  bool HasSaveManager() const { return saveManager != nullptr; }
  game::LoadingManager* LoadingManager() const;

  // Boot.
  engine::Task Initialize();
  void Reload();
  void resetData();

  // Content and texts.
  std::string GetLocalizedValue(LocalizationItemType key) const;
  engine::gfx::Color GetColor(ThemeColorEnum key) const;
  void UpdateCategories();
  std::vector<Category> GetCategoriesWithLockingState(std::vector<Category> categories, bool shouldLock,
                                                      int unlockedAtStart, int mustBeAvailableAtLeast) const;
  void LoadNextCategory() { UpdateCategories(); }
  std::vector<Level> GetTasksInfo(const std::string& dirname) const;
  Category GetCategoryByName(const std::string& name) const;

  // Coins (game/level/GameControllerCoins.cpp). Every change reaches the save record in memory and
  // the coin counter at once, and the file with the next save.
  int GetCoinsCount() const;
  // Takes the hint's price of the current level; callers test the balance first.
  void SpendCoins(Hint hint, const std::any& obj);
  // Adds `value` (negative takes coins away), with the "coins" sound when `sound`.
  void EarnCoins(int value, bool sound);

  // Progress and saves.
  void SaveGameState(const LevelInfo& data);
  void ReloadDirectory();
  void ResetHintsOnLanguageChange();
  void CheckIsPopupNeeded(const std::string& saveString);
  void SaveFromGP();
  bool IsAdsAllowed() const { return saveManager->GetAds(); }
  void DisableAds();
  // Loads the next level's picture into the loader's cache in the background, a few tries at most.
  engine::Task prepareNextLevelData();

  // The daily puzzle (game/core/GameControllerDaily.cpp). While it is played, CurrentCategory is
  // its category with the day's level as current level, paying dailyPuzzleReward, and with the
  // daily's own progress record: saving stores that record in the save's daily member, and the
  // categories' records stay as they were.
  // Makes today's daily the level to play; false when today's is solved or the pack has no level.
  bool StartDailyPuzzle();
  // Back to the categories: CurrentCategory is again what it was before the daily.
  void EndDailyPuzzle();
  bool IsDailyPuzzle() const { return dailyPuzzle; }
  // Whether today's daily is still to be solved.
  bool IsDailyPuzzleOpen() const;
  // The streak of days solved in a row, as it stands today.
  int DailyPuzzleStreak() const;

  // Identity.
  bool Equals(const GameController* other) const { return other == this; }
  std::int32_t GetHashCode() const;

  // Shared state read by the rest of the game.
  GenericPopupController* popup() const;
  DataToSave savedProgress;
  std::string errorMessage;
  // The advertising controller, present only when a network is switched on.
  engine::Ref<AdsController> ads;
  bool shouldShowInterstitial = false;
  Category CurrentCategory;
  std::optional<std::vector<Category>> Categories;
  std::optional<std::vector<SubCategory>> SubCategories;
  std::optional<std::map<LocalizationItemType, std::string>> LocalizedText;
  std::optional<std::vector<char32_t>> RandomLetters;
  bool IsCategoryCompleted = false;
  bool IsSharing = false;
  int Coins = 0;
  std::string Path;
  Localization CurrentLocalization;

 protected:
  void Awake() override;

 private:
  void OnStepCompleted(ILoadingStep* step);
  void SaveDailyPuzzleState(const LevelInfo& data);
  void ChooseLanguage();

  static engine::Ref<GameController> instance;

  std::vector<InAppProduct> _inAppProducts;
  game::LoadingSettings loadingSettings;
  std::optional<game::GameSettings> gameSettings;
  std::shared_ptr<game::ResourcesManager> resourcesManager;
  std::unique_ptr<game::SaveManager> saveManager;
  engine::Ref<game::LoadingManager> loadingManager;
  std::optional<LocalizationData> localizationData;
  engine::Ref<GenericPopupController> popupController;
  // Loads of the next level's picture a level may try, and those tried since the current level began.
  static constexpr int kNextLevelAttempts = 5;
  int attemptsToLoadNextLevelResource = 0;
  std::uint64_t dataSaveSubscription = 0;
  bool dailyPuzzle = false;
  Category categoryBeforeDaily;
  std::uint64_t storageFailedSubscription = 0;
};

}  // namespace game
