#pragma once

namespace game {

// Every paid action of a level, numbered as the save and the price table know them: 0 to 2 are the
// hints of letter levels, 3 to 5 the picture-mode actions, 6 to 8 the hints of answer-variant
// levels and 9 the stake of a bet.
enum class Hint : int {
  one_letter = 0,
  excess = 1,
  complete = 2,
  pixelate = 3,
  plank = 4,
  erasure = 5,
  one_option = 6,
  two_options = 7,
  chance = 8,
  bet = 9,
};

}  // namespace game
