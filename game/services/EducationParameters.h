#pragma once

namespace game {

// Where a tutorial arrow points: `up` sits below the control pointing up, `down` above it pointing down.
enum class Direction : int {
  up = 0,
  down = 1,
};

// Horizontal offset of a tutorial's text from the control.
enum class TextShift : int {
  center = 0,
  left = 1,
  right = 2,
};

// Placement of one tutorial.
struct EducationParameters {
  // Vertical distance between the control and the arrow, in world units.
  float shift;
  // Seconds between the request and the display.
  float delay;
  Direction direction;
  TextShift textShift;
  // Not 0: the arrow and the text are drawn in their own layer with this order, above the screen.
  int overrideSorting;
  // Extra height of the text field, in canvas units; it grows away from the arrow.
  int extend;

  constexpr EducationParameters(float shift, float delay, Direction direction, TextShift textShift,
                                int overrideSorting, int extend)
      : shift(shift),
        delay(delay),
        direction(direction),
        textShift(textShift),
        overrideSorting(overrideSorting),
        extend(extend) {}
  constexpr EducationParameters(float shift, float delay, Direction direction, TextShift textShift)
      : EducationParameters(shift, delay, direction, textShift, 0, 0) {}
};

}  // namespace game
