#pragma once

#include <memory>
#include <vector>

#include "engine/fx/ParticleModules.h"
#include "engine/fx/ParticleRandom.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Particle {
  Vec2 position;  // in the system's local space, or canvas space when it simulates in world space
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  gfx::Color startColor;

  float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

// A particle emitter simulated on the CPU each frame (template fields: see ParticleModules).
// Playing, it runs cycles of `duration` seconds, firing bursts at their times and emitting at
// its rate, once or in a loop; particles move with their speed and gravity and die at the end
// of their lifetime. With "playOnAwake" it restarts each time its object becomes active.
// Particles draw as the canvas draws its graphics, in tree order: squares of their size, or the
// sprite ("sprite": asset path) stretched over them, tinted by their colour and the graphic's.
// They never catch touches.
class ParticleSystem : public ui::Graphic {
  ENGINE_COMPONENT("ParticleSystem")
 public:
  ParticleSystem() { raycastTarget_ = false; }

  ParticleMainModule& main() { return modules_.main; }
  ParticleEmissionModule& emission() { return modules_.emission; }
  ParticleShapeModule& shape() { return modules_.shape; }
  ParticleOverLifetimeModule& overLifetime() { return modules_.overLifetime; }
  // A fixed seed makes every play give the same particles.
  void SetRandomSeed(std::uint32_t seed);
  void UseAutoRandomSeed() { modules_.autoRandomSeed = true; }

  // Starts a new cycle unless already playing.
  void Play();
  // Stops emitting; the particles out live on to the end of their lifetime.
  void Stop() { playing_ = false; }
  void Clear() { particles_.clear(); }
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Playing, or particles still out.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Colour and size of a particle now, with the over-lifetime multipliers.
  gfx::Color CurrentColor(const Particle& particle) const;
  float CurrentSize(const Particle& particle) const;

  const std::shared_ptr<gfx::Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<gfx::Sprite> sprite) { sprite_ = std::move(sprite); }

  void Draw(gfx::Renderer& renderer, const gfx::Color& color, Vec2 screenOffset) override;
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Simulate(float seconds);
  void EmitBursts(float from, float to);
  void EmitOne();

  ParticleModules modules_;
  std::shared_ptr<gfx::Sprite> sprite_;
  ParticleRandom random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float rateDebt_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace engine
