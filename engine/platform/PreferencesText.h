#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// Containers nested deeper than this make a preferences file unreadable: the store only writes
// numbers and strings, and a deeper value is a broken or hostile file that would cost the writer's
// recursion at every start.
inline constexpr int kMaxPreferencesNesting = 64;

// The preferences held by the text of their file, or nothing when it is no JSON object or nests
// too deep. A number too large for a double reads as the largest one. A member the store has no use
// for (an object or an array) is kept only when its compact form is no longer than its text in the
// file, so rewriting the file never makes it grow.
std::optional<Json> ReadPreferencesText(std::string_view text);

}  // namespace engine
