#include "game/core/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameController.h"
#include "game/core/LoadingManager.h"
#include "game/popups/RegisterPopupComponents.h"
#include "game/services/RegisterServiceComponents.h"

namespace game {

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<GameController>();
  engine::ComponentRegistry::Register<LoadingManager>();
  RegisterPopupComponents();
  RegisterServiceComponents();
}

}  // namespace game
