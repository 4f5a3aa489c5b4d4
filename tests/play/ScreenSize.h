#pragma once

#include <ostream>

namespace game::test {

// A screen size as a test parameter, printed "540x960" in test names and failures.
struct ScreenSize {
  int width;
  int height;
  friend void PrintTo(const ScreenSize& s, std::ostream* out) { *out << s.width << "x" << s.height; }
};

}  // namespace game::test
