#include "game/popups/RegisterPopupComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GenericPopupContainer.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/SavedProgressPopup.h"

namespace game {

void RegisterPopupComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GenericPopupController>();
  ComponentRegistry::Register<GenericPopupContainer>();
  ComponentRegistry::Register<ErrorPopup>();
  ComponentRegistry::Register<SavedProgressPopup>();
}

}  // namespace game
