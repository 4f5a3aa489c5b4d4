#pragma once

namespace engine {

// Makes the particle components creatable from templates.
void RegisterFxComponents();

}  // namespace engine
