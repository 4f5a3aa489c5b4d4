#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Each particle system draws from its own generator, so one effect's particles do not depend
// on how many numbers the game drew before, and a seed replays the same effect.
class ParticleRandom {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Uniform in [0, 1].
  float Value() { return static_cast<float>(engine_() / 4294967295.0); }
  // Uniform between the bounds, either order.
  float Range(float a, float b) { return a + (b - a) * Value(); }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
