#pragma once

namespace engine {

// Makes the animation components creatable from templates.
void RegisterAnimComponents();

}  // namespace engine
