/*
 * Adds the box collider to the component registry, the one type registered here.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void RegisterPhysicsComponents() { ComponentRegistry::Register<BoxCollider2D>(); }

}  // namespace engine
