#pragma once

namespace engine {

// Makes every engine component creatable from templates: UI, animation, particles, physics.
void RegisterEngineComponents();

}  // namespace engine
