#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One segment of an object path: "Name" or "Name[i]" (the i-th sibling of that name, 0-based).
struct PathSegment {
  std::string name;
  int index = 0;
};

// Splits "A/B[2]/C" into segments; empty segments are skipped; a malformed index gives nullopt.
std::optional<std::vector<PathSegment>> ParseObjectPath(std::string_view path);

}  // namespace engine
