#pragma once

#include <cstdint>

namespace game {

// The picture modes; stored as the integer value.
enum class GameMode : std::int32_t {
  Default = 0,
  Pixel = 1,
  Erasure = 2,
  Planks = 3,
  FourImages = 4,
};

}  // namespace game
