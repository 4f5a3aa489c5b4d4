#pragma once

#include <string>

namespace engine::platform {

// The locale the player's system speaks, as the system writes it ("de_DE.UTF-8", "en-GB"); empty
// when it names none.
std::string SystemLocale();

}  // namespace engine::platform
