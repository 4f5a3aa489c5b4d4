#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

// The standard distributions differ between libraries; the generator itself is the same everywhere.
std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejecting the top of the 32-bit range keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw = 0;
  do {
    draw = Engine()();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = Engine()() / 4294967295.0;
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(value), low, high);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
