#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Button;

// A button the keyboard focus can move to, and where it is on screen (pixels, y down).
struct FocusCandidate {
  Button* button;
  Rect screenRect;
};

// The button's rect on screen.
Rect ScreenRectOf(const Button& button);

// The button after `from` (`step` 1) or before it (`step` -1) in reading order: top to bottom,
// then left to right within a row, wrapping at the ends. Without `from` (or when it is not among
// the candidates) the first one, or the last one going back. Null when there are none.
Button* NextInReadingOrder(const std::vector<FocusCandidate>& candidates, const Button* from, int step);

// The button nearest to `from` whose centre lies towards `direction` (a screen vector), preferring
// ones in line with it; null when none lies that way.
Button* NearestInDirection(const std::vector<FocusCandidate>& candidates, const Button* from, Vec2 direction);

}  // namespace engine::ui
