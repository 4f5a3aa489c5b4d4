/*
 * Binds a debug button to one of two resets according to the scene number passed to Subscribe; any
 * other number binds nothing.
 */
#include "game/menus/DebugButton.h"

#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/core/GameController.h"
#include "game/services/Utils.h"

namespace game {

void DebugButton::Subscribe(int scene) {
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) return;
  if (scene == 0) button->onClick().AddListener([this] { ResetScene(); });
  if (scene == 1) button->onClick().AddListener([this] { ResetDirectory(); });
}

void DebugButton::ResetScene() {
  // The save file and the preferences go before the reload, so the controller starts again without
  // them.
  const std::string save = engine::platform::PersistentFile("saves.json");
  if (engine::files::Exists(save)) engine::files::Delete(save);
  engine::Preferences::DeleteAll();
  if (GameController* controller = GameController::Instance()) controller->Reload();
}

void DebugButton::ResetDirectory() {
  if (GameController* controller = GameController::Instance()) {
    if (controller->ads) controller->ads->KillBanner();
    // The controller's category data is reloaded before the scene, so the game screen is rebuilt
    // on the reset state.
    controller->ReloadDirectory();
  }
  Utils::LoadScene(1);
}

}  // namespace game
