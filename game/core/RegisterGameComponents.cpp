#include "game/core/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameController.h"
#include "game/core/LoadingManager.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GenericPopupContainer.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/SavedProgressPopup.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"

namespace game {

void RegisterGameComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GameController>();
  ComponentRegistry::Register<LoadingManager>();
  ComponentRegistry::Register<GenericPopupController>();
  ComponentRegistry::Register<GenericPopupContainer>();
  ComponentRegistry::Register<ErrorPopup>();
  ComponentRegistry::Register<SavedProgressPopup>();
  ComponentRegistry::Register<SoundsController>();
  ComponentRegistry::Register<SpriteColor>();
  ComponentRegistry::Register<TextColor>();
  ComponentRegistry::Register<OutlineColor>();
}

}  // namespace game
