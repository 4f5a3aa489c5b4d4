/*
 * Hands the engine's component registry the component types that make up the level screen, all
 * through the one function below. Each type gets its own Register call, and the include list
 * supplies the complete class that such a template call needs. The calls pass no data between them
 * and keep no result.
 */
#include "game/level/RegisterLevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "game/level/HintPopup.h"
#include "game/level/Letter.h"
#include "game/level/LevelScreenKeys.h"
#include "game/level/LetterField.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelKeyboardInput.h"
#include "game/level/LevelStateController.h"
#include "game/menus/ButtonAnimation.h"
#include "game/menus/EncreaseTapArea.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/LoadingCircle.h"
#include "game/menus/ZoomImage.h"
#include "game/services/LevelColor.h"

namespace game {

// A component added to the level screen needs both its header above and a line here. The menu
// widgets are registered alongside the level's own controllers.
void RegisterLevelComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LevelStateController>();
  ComponentRegistry::Register<LevelFrontendController>();
  ComponentRegistry::Register<GameSceneCanvasBehavior>();
  ComponentRegistry::Register<HintPopup>();
  ComponentRegistry::Register<Letter>();
  ComponentRegistry::Register<LetterField>();
  ComponentRegistry::Register<LevelKeyboardInput>();
  ComponentRegistry::Register<LevelScreenKeys>();
  ComponentRegistry::Register<LevelColor>();
  ComponentRegistry::Register<MenuPopup>();
  ComponentRegistry::Register<ImageToZoom>();
  ComponentRegistry::Register<ZoomImage>();
  ComponentRegistry::Register<LoadingCircle>();
  ComponentRegistry::Register<ButtonAnim>();
  ComponentRegistry::Register<EncreaseTapArea>();
}

}  // namespace game
