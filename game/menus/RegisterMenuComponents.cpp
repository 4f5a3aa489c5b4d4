/*
 * Registers the menu's component types with the engine's component registry in a single call.
 * SaveFailureNotice is not in the list, because its own Tell adds it by type to the game
 * controller's object.
 */
#include "game/menus/RegisterMenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/CategorySelection.h"
#include "game/menus/DailyPuzzleButton.h"
#include "game/menus/DebugButton.h"
#include "game/menus/FadingLine.h"
#include "game/menus/Gallery.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MoreGamesButton.h"

namespace game {

void RegisterMenuComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<MainMenuManager>();
  ComponentRegistry::Register<CategorySelection>();
  ComponentRegistry::Register<DebugButton>();
  ComponentRegistry::Register<Gallery>();
  ComponentRegistry::Register<FadingLine>();
  ComponentRegistry::Register<MoreGamesButton>();
  ComponentRegistry::Register<DailyPuzzleButton>();
}

}  // namespace game
