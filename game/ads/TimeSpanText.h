#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace game {

// Reads a time span in the usual text forms: "hh:mm", "hh:mm:ss", "hh:mm:ss.fff" (up to seven
// fraction digits, kept to the millisecond), with optional days in front as "d." or as a fourth
// "d:" field, and blanks around. Hours run to 23, minutes and seconds to 59; anything else
// (a sign, a bare number, a stray character) is no time span.
std::optional<std::chrono::milliseconds> ParseTimeSpan(std::string_view text);

}  // namespace game
