#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace game {

// A wall-clock moment as stored text: UTC to the millisecond, "2024-12-24T10:00:05.123Z".
// Years 0000 to 9999 read back; text in any other shape reads as nothing.
std::string FormatWallTime(engine::platform::WallTime time);
std::optional<engine::platform::WallTime> ParseWallTime(std::string_view text);

}  // namespace game
