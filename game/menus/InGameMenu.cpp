/*
 * Runs the pause panel of the level screen. Start decides which optional buttons appear and
 * connects the clicks, while OnEnable and OnDisable switch the shared
 * LevelStateController::isPaused on and off. The back key and the back-to-game button both go
 * through Hide, which only deactivates the panel, so the same object can be shown again.
 */
#include "game/menus/InGameMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Quit.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/ScreenTransition.h"
#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/menus/DebugButton.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/SettingsPopup.h"
#include "game/services/SoundIcon.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"

namespace game {
void MenuPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "sounds", sounds);
  context.Bind(fields, "debug", debug);
  context.Bind(fields, "settings", settings);
  context.Bind(fields, "backToGame", backToGame);
  context.Bind(fields, "backToMainMenu", backToMainMenu);
  context.Bind(fields, "exit", exit);
}

void MenuPopup::Start() {
  GameController* controller = GameController::Instance();
  // Button visibility depends on the loaded settings, so they must be ready by now: otherwise no
  // button is connected.
  if (!controller || !controller->IsSettingsReady()) return;
  if (debug) {
    debug->gameObject().SetActive(controller->DebugButton());
    if (controller->DebugButton()) {
      if (auto* reset = debug->GetComponent<DebugButton>()) reset->Subscribe(1);
    }
  }
  if (settings) {
    // The button appears only if at least one of these holds. With a single localization, no
    // consent setting and no Google Play saves, it stays hidden.
    settings->gameObject().SetActive(controller->GDPRconsent() || controller->Localizations().size() > 1 ||
                                     controller->GooglePlaySaves());
    settings->onClick().AddListener([this] {
      SoundsController::PlayShared("blup");
      // The controller is looked up again at click time instead of keeping the pointer from Start.
      GameController* game = GameController::Instance();
      if (!game || !game->popup()) return;
      if (auto* popup = game->popup()->Open<SettingsPopup>(ThemeColorEnum::Normal)) {
        // The subscription belongs to the popup, so it holds a Ref to this panel, not a bare
        // `this`, and does nothing once the panel is gone.
        popup->OnSoundsChange.Subscribe([self = engine::Ref<MenuPopup>(this)] {
          if (self) self->RefreshSoundsButton();
        });
      }
    });
  }
  if (sounds) {
    ShowSoundIcon(sounds.Get(), MusicOrSoundsOn());
    if (!MusicOrSoundsOn()) {
      if (auto* color = sounds->GetComponent<SpriteColor>()) {
        color->OnColorApplied.push_back([button = sounds] {
          if (button) Utils::ShiftImageAlpha(button.Get(), -0.5f);
        });
      }
    }
    sounds->onClick().AddListener([this] { Utils::ToggleSoundsAndMusic(sounds.Get()); });
  }
  if (backToGame) backToGame->onClick().AddListener([this] { Hide(); });
  if (backToMainMenu) backToMainMenu->onClick().AddListener([] { Utils::LoadScene(0); });
  if (exit) exit->onClick().AddListener([] { engine::platform::RequestQuit(); });
}

void MenuPopup::OnEnable() {
  // Before the panel's first picture: a page cannot close itself.
  if (exit && !engine::platform::QuitOffered()) exit->gameObject().SetActive(false);
  GameController* controller = GameController::Instance();
  if (controller && controller->IsSettingsReady() && controller->DisableCharacters()) {
    if (engine::Object* man = gameObject().Find("MenuMan")) {
      man->SetActive(false);
    } else {
      engine::log::Warning("Character not founded");
    }
  }
  // Set outside the settings check above, so the level pauses even when the controller is not
  // ready.
  LevelStateController::isPaused = true;
  SoundsController::PlayShared("menus");
}

// Clearing the flag here rather than in Hide ties it to the panel's active state, whichever code
// deactivates it.
void MenuPopup::OnDisable() { LevelStateController::isPaused = false; }

void MenuPopup::Update() {
  if (engine::ui::KeyScope::BackPressed(gameObject())) Hide();
}

void MenuPopup::Hide() {
  // Begun while the panel is still active, before the next line takes it off the screen.
  engine::ui::ScreenTransition::Begin();
  gameObject().SetActive(false);
}

// Reads the switches afresh on each call; Start's subscription to the settings popup calls it when
// they change there.
void MenuPopup::RefreshSoundsButton() { ShowSoundState(sounds.Get(), MusicOrSoundsOn()); }

}  // namespace game
