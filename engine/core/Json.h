#pragma once

#include <nlohmann/json.hpp>

namespace engine {
// Records keep their members in declaration order when written.
using Json = nlohmann::ordered_json;
}  // namespace engine
