#pragma once

namespace engine {

// Makes the physics components creatable from templates.
void RegisterPhysicsComponents();

}  // namespace engine
