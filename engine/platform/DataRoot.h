#pragma once

#include <string>

namespace engine::platform {

// The folder the game's data folder is made in when nothing overrides it.
std::string DefaultDataRoot();

}  // namespace engine::platform
