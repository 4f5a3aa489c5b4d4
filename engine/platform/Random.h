#pragma once

#include <cstdint>

namespace engine {

// The one shared random source. The same seed gives the same numbers on every platform and library.
class Random {
 public:
  static void Seed(uint32_t seed);
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform between the two bounds, both included; either order works.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1].
  static float Value();
};

}  // namespace engine
