/*
 * Splits a path at each slash and reads an optional index from the end of every segment.
 */
#include "engine/core/ObjectPath.h"

#include <cctype>
#include <limits>

namespace engine {

std::optional<std::vector<PathSegment>> ParseObjectPath(std::string_view path) {
  std::vector<PathSegment> segments;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) {
      // Ends an empty path or one with a trailing slash; other empty parts are skipped.
      if (end == path.size()) break;
      continue;
    }
    PathSegment segment;
    const size_t open = part.rfind('[');
    // Brackets count only at the end: "A[1]b" is a plain name.
    if (open != std::string_view::npos && part.back() == ']') {
      // Takes what lies between the brackets: "B[12]" has size 5 and open 1, so two characters
      // from position 2. "B[]" is refused.
      std::string_view digits = part.substr(open + 1, part.size() - open - 2);
      if (digits.empty()) return std::nullopt;
      int value = 0;
      for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // An index past int's range names no object (and would overflow).
        if (value > (std::numeric_limits<int>::max() - 9) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
      }
      segment.name = std::string(part.substr(0, open));
      segment.index = value;
    } else {
      segment.name = std::string(part);
    }
    segments.push_back(std::move(segment));
    if (end == path.size()) break;
  }
  return segments;
}

}  // namespace engine
