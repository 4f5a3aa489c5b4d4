/*
 * Boots the game and then keeps its shared state current. The loading settings choose the language
 * and the content source, a loading manager runs the steps, and each finished step is handed to
 * OnStepCompleted. The settings step has to come before the game data step, because the category
 * list is computed from settings, texts and saved progress together. After the boot, progress
 * reported by LevelStateController goes through SaveGameState, which stores it and recomputes that
 * list, except during a daily puzzle. Reload repeats the boot on the same object, so Initialize
 * has to replace or reuse what the previous boot left behind.
 */
#include "game/core/GameController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StorageSync.h"
#include "engine/platform/SystemLocale.h"
#include "game/ads/AdsController.h"
#include "game/content/BuiltInTexts.h"
#include "game/content/CategoryState.h"
#include "game/core/GameSettingsRanges.h"
#include "game/core/LoadingManager.h"
#include "game/core/LoadingStep.h"
#include "game/core/SystemLanguage.h"
#include "game/level/LevelStateController.h"
#include "game/menus/SaveFailureNotice.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/SavedProgressPopup.h"
#include "game/resources/LocalResourcesManager.h"
#include "game/resources/RemoteResourcesManager.h"
#include "game/services/StoreAddress.h"
#include "game/services/Utils.h"

namespace game {

engine::Ref<GameController> GameController::instance;

// A free function, so that CoroutineWithData.h can start tasks with only a forward declaration of
// GameController. While it gives null, CoroutineWithData::Create starts nothing and the state
// stays `initial`.
engine::Component* CoroutineOwner() { return GameController::Instance(); }

namespace {

// The first asset a finished step loaded, when the step really loads descriptors of type R: a
// step's kind is only its texts and says nothing sure about its result.
template <class R>
std::shared_ptr<typename R::Asset> LoadedAsset(ILoadingStep* step) {
  // The cast gives null for a step with any other payload type, so a step of the expected kind but
  // another result is passed over instead of misread.
  auto* typed = dynamic_cast<LoadingStep<std::shared_ptr<R>>*>(step);
  return typed && typed->Payload() ? typed->Payload()->GetFirst() : nullptr;
}

}  // namespace

// An id of 0 means "not subscribed". A duplicate that Awake turned away still has both ids at 0,
// so its end leaves the first controller's subscriptions alone.
GameController::~GameController() {
  if (dataSaveSubscription != 0) LevelStateController::OnDataSave.Unsubscribe(dataSaveSubscription);
  if (storageFailedSubscription != 0) engine::platform::OnPersistentStorageFailed().Unsubscribe(storageFailedSubscription);
}

void GameController::Awake() {
  if (instance) {
    engine::World::Current().Destroy(object());
    return;
  }
  instance = this;
  // Reload loads scene 0 again and then runs Initialize on this same instance, so the object has
  // to outlive scene changes.
  engine::World::Current().DontDestroyOnLoad(object());
  // Storage the platform could not keep is met as a save the disk refused.
  storageFailedSubscription = engine::platform::OnPersistentStorageFailed().Subscribe([] { SaveFailureNotice::Tell(); });
  StartCoroutine(Initialize());
}

// Static and usable at any time: before the controller or its settings exist the result is an
// empty string.
std::string GameController::AppUrl() {
  GameController* controller = Instance();
  return controller && controller->gameSettings ? controller->gameSettings->gpAppUrl : std::string();
}

game::LoadingManager* GameController::LoadingManager() const { return loadingManager.Get(); }
GenericPopupController* GameController::popup() const { return popupController.Get(); }

bool GameController::IsDataReady() const {
  return loadingManager && loadingManager->IsReady() && !loadingManager->IsError;
}

bool GameController::LoadingScreenClosed() const { return loadingManager && loadingManager->LoadingScreenClosed(); }

// Clears what one boot loaded, ready for the next. The old loading manager has to go because
// Initialize adds a new one to the same object. The text table is emptied but stays present:
// OnStepCompleted writes into it without a test, and its emplace keeps keys that are already
// there, so leftover texts would hide those of a newly chosen language. Settings, save store and
// CurrentCategory stay until loading replaces them.
void GameController::resetData() {
  engine::ContentBundle::ReleaseAll();
  if (loadingManager) engine::World::Current().Destroy(loadingManager.Get());
  loadingManager.Reset();
  RandomLetters.reset();
  Categories.reset();
  SubCategories.reset();
  LocalizedText.emplace();
}

// Needs at least one entry in Localizations(), since front() is the fallback twice; Initialize
// calls it only after testing that.
void GameController::ChooseLanguage() {
  const auto& localizations = Localizations();
  if (engine::Preferences::GetInt("lang_chosen", 0) == 0) {
    // Until the player confirms a language, the one the system speaks is offered first.
    const std::string spoken = LanguageOfLocale(engine::platform::SystemLocale(), localizations);
    engine::Preferences::SetString("language", spoken.empty() ? localizations.front().filename : spoken);
    // With one language there is nothing to confirm. With several the flag stays 0 here, so the
    // system's language is looked up again at the next boot.
    if (localizations.size() == 1) engine::Preferences::SetInt("lang_chosen", 1);
  }
  // The "english" default matters only when a language is marked as chosen but none is stored; the
  // branch above has otherwise just written one.
  const std::string stored = engine::Preferences::GetString("language", "english");
  for (const auto& localization : localizations) {
    if (localization.filename == stored) {
      CurrentLocalization = localization;
      return;
    }
  }
  // A stored language this build no longer offers: play in the default language.
  engine::log::Warning("Unknown language '" + stored + "', using " + localizations.front().filename);
  // The stored name is not overwritten, so the choice applies again if a later build offers that
  // language.
  CurrentLocalization = localizations.front();
}

// The boot as a coroutine, started by Awake and again by Reload. It reads the loading settings at
// once, starts the loading manager, waits frame by frame until that is ready, and only then
// touches what the steps have created.
engine::Task GameController::Initialize() {
  resetData();
  // The loading settings are read from the local resources in every case, as they decide whether
  // the rest comes from a server.
  auto local = std::make_shared<LocalResourcesManager>();
  auto settings = local->Get<LoadingSettingsResource>();
  const bool settingsRead = settings->GetFirst() && !settings->GetFirst()->localizations.empty();
  if (settings->GetFirst() && !settingsRead) engine::log::Error("The loading settings name no language");
  // Without readable loading settings the error popup still needs texts: those of a new record,
  // and the stored language choice is left alone.
  loadingSettings = settingsRead ? *settings->GetFirst() : game::LoadingSettings{};
  if (settingsRead) {
    ChooseLanguage();
  } else {
    // front() needs an entry, so a default-constructed LoadingSettings has to name at least one
    // language.
    CurrentLocalization = Localizations().front();
  }
  if (IsContentStoredOnWebServer()) {
    resourcesManager = std::make_shared<RemoteResourcesManager>(HttpStorageUrl(), engine::platform::PersistentDataPath());
  } else {
    resourcesManager = local;
  }

  // The qualified name is needed: inside this class the plain one finds the accessor method.
  auto* manager = object()->AddComponent<game::LoadingManager>();
  loadingManager = manager;
  // Subscribed before the manager is initialized, so that no step can finish unheard.
  manager->stepCompleted.Subscribe([this](ILoadingStep* step) { OnStepCompleted(step); });

  if (popupController) engine::World::Current().Destroy(popupController.Get());
  popupController = object()->AddComponent<GenericPopupController>();

  if (settingsRead) {
    manager->Initialize();
  } else {
    manager->FailToReadSettings();
  }
  while (!(loadingManager && loadingManager->IsReady())) co_yield nullptr;

  // AnyAds reads the game settings, so this has to wait for them. The controller of an earlier
  // boot is kept, not added twice.
  if (AnyAds() && !ads) ads = object()->AddComponent<AdsController>();
  Coins = saveManager->GetCoins();
  // After a reload the earlier subscription still stands; without dropping it, one save event
  // would call SaveGameState twice.
  if (dataSaveSubscription != 0) LevelStateController::OnDataSave.Unsubscribe(dataSaveSubscription);
  dataSaveSubscription = LevelStateController::OnDataSave.Subscribe([this](LevelInfo data) { SaveGameState(data); });
}

// Takes over the records the rest of the game reads. A step whose asset is missing or of another
// type changes nothing, and other kinds of step are ignored.
void GameController::OnStepCompleted(ILoadingStep* step) {
  switch (step->Type()) {
    case LoadingStepType::settings: {
      auto loaded = LoadedAsset<GameSettingsResource>(step);
      if (!loaded) break;
      // A copy, so clamping and the consent value below do not alter the loaded asset. The save
      // manager is built after clamping and so receives the bounded values.
      gameSettings = *loaded;
      ClampToEditorRanges(*gameSettings);
      ReportPlaceholderStoreAddresses(*gameSettings);
      saveManager = std::make_unique<game::SaveManager>(*gameSettings);
      // The stored preference replaces the loaded value: 1 gives true, anything else or no entry
      // gives false.
      gameSettings->nonpersonalizedAds = engine::Preferences::GetInt("gdpr", 0) == 1;
      _inAppProducts = gameSettings->inAppProducts;
      break;
    }
    case LoadingStepType::game_data: {
      auto loaded = LoadedAsset<LocalizationDataResource>(step);
      if (!loaded) break;
      localizationData = *loaded;
      // emplace keeps the first text when a key occurs twice in the data.
      for (const auto& item : localizationData->gameItems) LocalizedText->emplace(item.key, item.value);
      UpdateCategories();
      RandomLetters = localizationData->randomLetters;
      break;
    }
    default:
      break;
  }
}

// Ignored while a load is under way; after an error it works as the retry. The callback asks for
// the instance again instead of capturing this one, which may be gone once the scene has loaded.
void GameController::Reload() {
  if (loadingManager && !loadingManager->IsReady() && !loadingManager->IsError) return;
  engine::World::Current().LoadSceneAsync(0, [] {
    if (GameController* controller = Instance()) controller->StartCoroutine(controller->Initialize());
  });
}

// Looks in the loaded texts first, then in the built-in ones. Only loaded texts have their
// placeholders rendered, from the whole table and the current category's name. A key found in
// neither gives "Undefined", which makes the gap visible on screen.
std::string GameController::GetLocalizedValue(LocalizationItemType key) const {
  if (key == LocalizationItemType::empty) return "";
  if (LocalizedText) {
    if (const auto it = LocalizedText->find(key); it != LocalizedText->end()) {
      return Utils::RenderMustache(it->second, key, *LocalizedText, CurrentCategory.localizedName);
    }
  }
  if (const auto builtIn = BuiltInText(key)) return std::string(*builtIn);
  return LocalizedText ? "Undefined" : "";
}

// The first entry with the key wins. A missing key or unloaded settings throw, so callers need the
// settings step done and an entry for each colour they ask for.
engine::gfx::Color GameController::GetColor(ThemeColorEnum key) const {
  if (gameSettings) {
    for (const auto& entry : gameSettings->colors) {
      if (entry.key == key) return entry.color;
    }
  }
  throw std::runtime_error("No color found with key " + std::string(ToString(key)));
}

// Recomputes the whole list from content, settings and saved records, so it has to follow every
// change of those that should show. Does nothing until all three exist.
void GameController::UpdateCategories() {
  if (!localizationData || !gameSettings || !saveManager) return;
  auto result = CategoryState::Compute(
      *localizationData, *gameSettings,
      [this](const std::string& folderName) { return saveManager->GetDirectoryState(folderName); }, CurrentCategory);
  Categories = std::move(result.categories);
  // A result without topics leaves the former topics in place.
  if (result.subCategories) SubCategories = std::move(result.subCategories);
  CurrentCategory = std::move(result.currentCategory);
}

std::vector<Category> GameController::GetCategoriesWithLockingState(std::vector<Category> categories, bool shouldLock,
                                                                    int unlockedAtStart,
                                                                    int mustBeAvailableAtLeast) const {
  return CategoryState::GetCategoriesWithLockingState(std::move(categories), shouldLock, unlockedAtStart,
                                                      mustBeAvailableAtLeast);
}

std::vector<Level> GameController::GetTasksInfo(const std::string& dirname) const {
  if (Categories) {
    for (const auto& category : *Categories) {
      if (category.folderName == dirname) return category.Levels;
    }
  }
  return {};
}

// Returns a copy, or a default Category when no folder matches, so callers have to test the
// result; changes to it do not reach Categories.
Category GameController::GetCategoryByName(const std::string& name) const {
  if (Categories) {
    for (const auto& category : *Categories) {
      if (category.folderName == name) return category;
    }
  }
  return Category{};
}

// The record is stored before UpdateCategories runs, because that reads it back through
// GetDirectoryState. The daily puzzle keeps its progress apart and leaves the list alone.
void GameController::SaveGameState(const LevelInfo& data) {
  if (dailyPuzzle) {
    SaveDailyPuzzleState(data);
    return;
  }
  saveManager->SetDirectoryState(data);
  saveManager->Save();
  UpdateCategories();
}

void GameController::ReloadDirectory() {
  LevelInfo fresh;
  fresh.directoryName = CurrentCategory.folderName;
  fresh.currentLevel = 1;
  LevelStateController::ResetDirectory(fresh);
  SaveGameState(fresh);
}

void GameController::ResetHintsOnLanguageChange() {
  saveManager->ResetLetters();
  // A level open now writes its record back as the reload closes it: its letters must not return.
  LevelStateController::infoTosave.lettersOppened = 0;
  saveManager->Save();
}

// When Compare returns true the current save is written and nobody is asked. Otherwise the other
// copy is parsed into savedProgress, where SaveFromGP finds it, and the popup is queued. An
// unreadable copy throws before the assignment, so savedProgress keeps its former value.
void GameController::CheckIsPopupNeeded(const std::string& saveString) {
  try {
    if (saveManager->Compare(saveString)) {
      saveManager->Save();
      return;
    }
    savedProgress = saveManager->StringToStruct(saveString);
  } catch (const std::exception& error) {
    engine::log::Warning(std::string("The other copy of the save cannot be read: ") + error.what());
    return;
  }
  if (popupController) popupController->EnqueuePopup<SavedProgressPopup>(ThemeColorEnum::Secondary);
}

void GameController::SaveFromGP() {
  saveManager->SetCoinsData(savedProgress.coinsCount);
  saveManager->SetAds(savedProgress.ads);
  for (const auto& entry : savedProgress.levelsInfo) saveManager->SetDirectoryState(entry);
  // Has to precede Reload, whose settings step replaces saveManager; Initialize then takes Coins
  // from the new one.
  saveManager->Save();
  Reload();
}

void GameController::DisableAds() {
  saveManager->SetAds(false);
  if (ads) ads->KillBanner();
}

// The low 32 bits of the object's address plus a constant, so it differs between runs. The sum is
// unsigned and wraps: 4294967295 + 1886066617 gives 1886066616.
std::int32_t GameController::GetHashCode() const {
  const auto base = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object()));
  return static_cast<std::int32_t>(base + 1886066617u);
}

engine::Task GameController::prepareNextLevelData() {
  // Every level start brings a fresh budget, so no number of levels or reloads can use it up.
  attemptsToLoadNextLevelResource = 0;
  // Remembered to notice later that the player has moved to another level or category.
  const std::string folder = CurrentCategory.folderName;
  const int started = CurrentCategory.currentLevel.index;
  while (!LevelStateController::IsLevelReady()) co_yield nullptr;
  co_await engine::WaitForSeconds{3};
  // Level indexes count from 1: with 20 levels, level 20 has no successor and level 19 looks for
  // index 20.
  if (started >= static_cast<int>(CurrentCategory.Levels.size())) co_return;
  const Level* next = nullptr;
  for (const auto& level : CurrentCategory.Levels) {
    if (level.index == started + 1) {
      next = &level;
      break;
    }
  }
  // A level without a picture has nothing to preload.
  if (!next || next->noImage) co_return;
  // A copy, because UpdateCategories can replace CurrentCategory, and with it the list `next`
  // points into, while the load is still running.
  auto bound = std::make_shared<Level>(*next);
  // Once the player has gone on, the task of the level now played has the budget.
  while (CurrentCategory.folderName == folder && CurrentCategory.currentLevel.index == started &&
         attemptsToLoadNextLevelResource < kNextLevelAttempts) {
    // Counted before the outcome is known, so failures use up the budget: after five failed loads,
    // each followed by a second's pause, the loop ends.
    ++attemptsToLoadNextLevelResource;
    auto step = std::make_shared<LoadingStep<std::shared_ptr<LevelImagesResource>>>(LoadingStepData{}, [bound] {
      return Instance()->ResourcesManager().GetAsync<LevelImagesResource>(*bound, true);
    });
    step->Start();
    while (!step->IsReady() && !step->IsError()) co_yield nullptr;
    if (!step->IsError()) co_return;
    co_await engine::WaitForSeconds{1};
  }
}

}  // namespace game
