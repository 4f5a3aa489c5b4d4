/*
 * Gathers the registration calls of the UI, animation, effects and physics parts behind a single
 * function for the host.
 */
#include "engine/app/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/fx/FxComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/RegisterUiComponents.h"

namespace engine {

void RegisterEngineComponents() {
  ui::RegisterUiComponents();
  RegisterAnimComponents();
  RegisterFxComponents();
  RegisterPhysicsComponents();
}

}  // namespace engine
