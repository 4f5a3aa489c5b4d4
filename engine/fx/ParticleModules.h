#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleRandom.h"
#include "engine/gfx/Color.h"

namespace engine {

// A number that is either constant or picked per particle between two bounds.
// Json: 3 or [min, max].
struct MinMaxCurve {
  float constantMin = 0;
  float constantMax = 0;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
  float Pick(ParticleRandom& random) const { return random.Range(constantMin, constantMax); }
};

// A colour that is either constant or picked per particle between two colours.
// Json: "#RRGGBB(AA)", [r, g, b(, a)], or a pair of those.
struct MinMaxGradient {
  gfx::Color colorMin = gfx::Color::White();
  gfx::Color colorMax = gfx::Color::White();

  MinMaxGradient() = default;
  MinMaxGradient(gfx::Color color) : colorMin(color), colorMax(color) {}
  MinMaxGradient(gfx::Color min, gfx::Color max) : colorMin(min), colorMax(max) {}
  gfx::Color Pick(ParticleRandom& random) const { return gfx::Color::Lerp(colorMin, colorMax, random.Value()); }
};

enum class ParticleSimulationSpace { Local, World };

// Sizes and speeds are canvas units (per second); gravity pulls towards -y in canvas units per
// second squared.
struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSpeed{100};
  MinMaxCurve startSize{20};
  MinMaxGradient startColor;
  float gravity = 0;
  int maxParticles = 1000;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

struct ParticleEmissionModule {
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly, in the system's local space: from a point (or a
// disc of `radius`) in a cone, or from anywhere in a box (a flat one along a top edge for rain).
// Particles leave at `direction` degrees (90 = up), turned by up to `angle` degrees either way.
struct ParticleShapeModule {
  enum class Type { Cone, Box };
  Type type = Type::Cone;
  float direction = 90;
  float angle = 25;
  float radius = 0;
  Vec2 boxSize{};
  Vec2 position{};
};

// Multipliers from birth to death (the alpha of `colorTo` fades particles out, for instance).
struct ParticleOverLifetimeModule {
  gfx::Color colorFrom = gfx::Color::White();
  gfx::Color colorTo = gfx::Color::White();
  float sizeFrom = 1;
  float sizeTo = 1;
};

struct ParticleModules {
  using Warn = std::function<void(const std::string&)>;

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleOverLifetimeModule overLifetime;
  std::uint32_t randomSeed = 0;
  bool autoRandomSeed = true;

  // Template fields (missing ones keep their values):
  //   "duration", "loop", "startLifetime", "startSpeed", "startSize", "startColor", "gravity",
  //   "maxParticles", "playOnAwake", "useUnscaledTime", "simulationSpace": "local" | "world",
  //   "randomSeed" (a fixed seed; without it each play draws one from the shared random source),
  //   "emission": {"rateOverTime", "bursts": [{"time", "count"}]},
  //   "shape": {"type": "cone" | "box", "direction", "angle", "radius", "size", "position"},
  //   "colorOverLifetime": {"from", "to"}, "sizeOverLifetime": [from, to].
  void Read(const Json& json, const Warn& warn);
};

}  // namespace engine
