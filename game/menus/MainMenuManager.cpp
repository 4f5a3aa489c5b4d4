/*
 * Runs the main menu from one coroutine that Awake starts. It passes three waits in order:
 * settings ready, then sounds and content ready, then loading screen closed. Each stage sets up
 * the controls whose data has arrived by then, and the start popups come last. PlayHandler swaps
 * the button panel for the category panel, and the handler subscribed in Awake swaps them back
 * when the category tree reaches its root level.
 */
#include "game/menus/MainMenuManager.h"

#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Quit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTransition.h"
#include "game/ads/AdsController.h"
#include "game/core/GameController.h"
#include "game/menus/CategorySelection.h"
#include "game/menus/DebugButton.h"
#include "game/popups/AboutPopup.h"
#include "game/popups/CategoryCompletePopup.h"
#include "game/popups/GdprConfirmPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "game/popups/PopupButtons.h"
#include "game/popups/SettingsPopup.h"
#include "game/services/SoundIcon.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {
void MainMenuManager::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "categories", categories);
  context.Bind(fields, "buttons", buttons);
  context.Bind(fields, "play", play);
  context.Bind(fields, "about", about);
  context.Bind(fields, "exit", exit);
  context.Bind(fields, "sounds", sounds);
  context.Bind(fields, "settings", settings);
  context.Bind(fields, "debug", debug);
  context.Bind(fields, "moregames", moregames);
}

void MainMenuManager::Awake() {
  // Whichever way the player left the daily puzzle, the menu leads to the categories again.
  if (GameController* controller = GameController::Instance()) controller->EndDailyPuzzle();
  if (!engine::platform::QuitOffered()) SetShown(exit, false);
  StartCoroutine(StartUp());
  // The handler holds only weak handles: it may run after this screen is gone.
  rootLevelSubscription = CategorySelection::OnRootLevelReached.Subscribe(
      [categoriesPanel = categories, buttonsPanel = buttons](bool) {
        if (!categoriesPanel) return;
        engine::ui::ScreenTransition::Begin();
        categoriesPanel->SetActive(false);
        if (buttonsPanel) buttonsPanel->SetActive(true);
      });
}

// The event is static and does not end with this screen, so the token stored by Awake is used to
// take the handler off again.
void MainMenuManager::OnDestroy() { CategorySelection::OnRootLevelReached.Unsubscribe(rootLevelSubscription); }

engine::Task MainMenuManager::StartUp() {
  engine::WaitUntil settingsReady{[] {
    const GameController* controller = GameController::Instance();
    return controller && controller->IsSettingsReady();
  }};
  co_await settingsReady;
  // Looked up afresh after each wait, because the coroutine may resume many frames later; here the
  // wait's own condition has just found it non-null.
  GameController* controller = GameController::Instance();
  // Shown only once the settings are known: at a cold start or a reload they come after this screen.
  SetShown(moregames, controller->IsMoreGamesEnabled());
  // The menu starts on the button panel; PlayHandler shows the categories, possibly already in the
  // next stage.
  if (categories) categories->SetActive(false);
  if (controller->DebugButton()) {
    SetShown(debug, true);
    // The setting may be on while the layout binds no debug button, so the reference is checked
    // before its component is asked for.
    if (auto* reset = debug ? debug->GetComponent<DebugButton>() : nullptr) reset->Subscribe(0);
  }
  if (controller->AboutButton()) {
    OnClick(about, [] {
      SoundsController::PlayShared("blup");
      if (GenericPopupController* popups = GenericPopupController::Shared()) {
        popups->Open<AboutPopup>(ThemeColorEnum::Primary);
      }
    });
  } else {
    SetShown(about, false);
  }
  OnClick(settings, [this] { OpenSettings(); });

  engine::WaitUntil soundsReady{[] {
    const GameController* game = GameController::Instance();
    // The sounds controller applies the stored channel choices once the content is ready; the
    // sounds button's look depends on them.
    return SoundsController::instance() && SoundsController::instance()->IsStarted() && game && game->IsDataReady();
  }};
  co_await soundsReady;
  controller = GameController::Instance();
  // A key that was never written reads as 0 and counts as not chosen. The answer is kept in a
  // member for the popup stage, which comes after another wait.
  langNotChosen = engine::Preferences::GetInt("lang_chosen", 0) == 0;
  if (!MusicOrSoundsOn()) Utils::ShiftImageAlpha(sounds.Get(), -0.5f);
  ShowSoundIcon(sounds.Get(), MusicOrSoundsOn());
  OnClick(play, [this] { PlayHandler(); });
  OnClick(exit, [] { engine::platform::RequestQuit(); });
  OnClick(sounds, [this] { Utils::ToggleSoundsAndMusic(sounds.Get()); });
  // The level just won finished its category: the tree opens with that moment over it.
  const bool categoryFinished =
      controller->IsCategoryCompleted &&
      CategoryCompletePopup::IsFinished(controller->GetCategoryByName(controller->CurrentCategory.folderName));
  // The flag is part of categoryFinished, so it may be cleared only after that value is worked
  // out. Clearing it makes the jump to the categories happen once per completed level rather than
  // on every return to the menu.
  if (controller->IsCategoryCompleted) {
    controller->IsCategoryCompleted = false;
    PlayHandler();
  }
  if (controller->ads) controller->ads->KillBanner();

  engine::WaitUntil loadingClosed{[] {
    const GameController* game = GameController::Instance();
    return game && game->LoadingScreenClosed();
  }};
  co_await loadingClosed;
  GenericPopupController* popups = GenericPopupController::Shared();
  controller = GameController::Instance();
  // The wait vouches for the game controller only; without a popup controller the start popups are
  // skipped and the menu works on.
  if (!popups || !controller) co_return;
  // Consent goes before the language. With consent required on start, "confirmed" at 0 and
  // "lang_chosen" at 0, the consent notice opens and the language list is queued behind it; with
  // "confirmed" at 1 the language list opens at once.
  if (controller->GDPRconsent() && engine::Preferences::GetInt("confirmed", 0) == 0 && controller->ConsentOnStart()) {
    popups->Open<GdprConfirmPopup>(ThemeColorEnum::Positive);
    if (langNotChosen) popups->EnqueuePopup<LanguagesPopup>(ThemeColorEnum::Normal);
  } else if (langNotChosen) {
    popups->Open<LanguagesPopup>(ThemeColorEnum::Normal);
  }
  if (!categoryFinished) co_return;
  // The completion popup takes its turn behind a popup that is already up, such as the consent
  // notice or the language list, and opens directly otherwise.
  if (popups->isOpened) {
    popups->EnqueuePopup<CategoryCompletePopup>(ThemeColorEnum::Decorative);
  } else {
    popups->Open<CategoryCompletePopup>(ThemeColorEnum::Decorative);
  }
}

// Runs on a press of play and also from StartUp after a completed category, so the sound and the
// transition accompany the automatic switch too.
void MainMenuManager::PlayHandler() {
  SoundsController::PlayShared("blup");
  engine::ui::ScreenTransition::Begin();
  if (buttons) buttons->SetActive(false);
  if (categories) categories->SetActive(true);
}

void MainMenuManager::ClearSavedData() {
  const std::string save = engine::platform::PersistentFile("saves.json");
  // Only the file is removed: the stored preferences and the progress the running game holds in
  // memory are not touched here.
  if (engine::files::Exists(save)) engine::files::Delete(save);
}

void MainMenuManager::OpenSettings() {
  SoundsController::PlayShared("blup");
  GenericPopupController* popups = GenericPopupController::Shared();
  if (!popups) return;
  // Each opened page gets its own subscription, so the menu's sounds button follows the choices
  // made in the settings while they are open.
  if (SettingsPopup* page = popups->Open<SettingsPopup>(ThemeColorEnum::Normal)) {
    page->OnSoundsChange.Subscribe([this] { RefreshSoundsButton(); });
  }
}

void MainMenuManager::RefreshSoundsButton() { ShowSoundState(sounds.Get(), MusicOrSoundsOn()); }

}  // namespace game
