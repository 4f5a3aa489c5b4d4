/*
 * Simulates particles and draws them as textured quads. Each frame Update feeds seconds to
 * Simulate, which ages and moves the live particles and then emits new ones through EmitBursts and
 * Emit, both ending in EmitOne; Draw reads the same list. Play seeds the generator that EmitOne
 * draws from in a fixed order, so a fixed seed and equal frame steps replay the same effect.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/ui/Assets.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Vec2 Direction(float degrees) { return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)}; }

}  // namespace

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
  modules_.randomSeed = seed;
  modules_.autoRandomSeed = false;
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  rateDebt_ = 0;
  random_.Seed(modules_.autoRandomSeed ? static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max()))
                                       : modules_.randomSeed);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= modules_.main.maxParticles) return;
  const ParticleShapeModule& shape = modules_.shape;
  Vec2 origin = shape.position;
  if (shape.type == ParticleShapeModule::Type::Box) {
    // Braced arguments are evaluated left to right, so x takes the first number and y the second.
    origin += Vec2{random_.Range(-0.5f, 0.5f) * shape.boxSize.x, random_.Range(-0.5f, 0.5f) * shape.boxSize.y};
  } else if (shape.radius > 0) {
    // Uniform over the disc: the square root spreads the points evenly by area.
    const float distance = shape.radius * std::sqrt(random_.Value());
    origin += Direction(random_.Range(0.0f, 360.0f)) * distance;
  }
  const float heading = shape.direction + random_.Range(-shape.angle, shape.angle);
  Particle particle;
  particle.position = origin;
  // Each Pick draws a number even when its two bounds are equal, so reordering or dropping one
  // changes what a fixed seed replays.
  particle.velocity = Direction(heading) * modules_.main.startSpeed.Pick(random_);
  particle.lifetime = modules_.main.startLifetime.Pick(random_);
  particle.startSize = modules_.main.startSize.Pick(random_);
  particle.startColor = modules_.main.startColor.Pick(random_);
  if (modules_.main.simulationSpace == ParticleSimulationSpace::World && object()) {
    // Placed in canvas space once, at birth, the particle no longer follows the object. Size
    // scales by the root of the area factor: axis scales of 2 and 8 give a determinant of 16 and a
    // factor of 4.
    const Affine2& toWorld = rect().LocalToWorld();
    particle.position = toWorld.Apply(particle.position);
    particle.velocity = toWorld.ApplyVector(particle.velocity);
    particle.startSize *= std::sqrt(std::fabs(toWorld.Determinant()));
  }
  particles_.push_back(particle);
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& burst : modules_.emission.bursts)
    if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::Simulate(float seconds) {
  const float gravity = modules_.main.gravity;
  for (Particle& particle : particles_) {
    particle.age += seconds;
    // Velocity changes before position uses it: from rest with gravity 100, a 0.1 s step gives a
    // speed of -10 and a move of -1.
    particle.velocity.y -= gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!playing_) return;
  // The floor keeps the divisor of fmod above zero.
  const float duration = std::max(modules_.main.duration, 1e-3f);
  const float start = time_;
  time_ += seconds;
  // A burst at 0 fires on the first frame of each cycle.
  EmitBursts(start, std::min(time_, duration));
  // The fraction carries over: at 10 per second and 0.016 s frames, six frames reach 0.96, and the
  // seventh reaches 1.12, emits one and keeps 0.12.
  rateDebt_ += modules_.emission.rateOverTime * seconds;
  const int owed = static_cast<int>(rateDebt_);
  rateDebt_ -= static_cast<float>(owed);
  Emit(owed);
  if (time_ < duration) return;
  if (!modules_.main.loop) {
    playing_ = false;
    time_ = duration;
    return;
  }
  // A time of 1.05 with duration 1 becomes 0.05, and the EmitBursts after it covers that start of
  // the new cycle.
  time_ = std::fmod(time_ - duration, duration);
  EmitBursts(0, time_);
}

gfx::Color ParticleSystem::CurrentColor(const Particle& particle) const {
  const auto& over = modules_.overLifetime;
  return particle.startColor * gfx::Color::Lerp(over.colorFrom, over.colorTo, particle.NormalizedAge());
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
  const auto& over = modules_.overLifetime;
  return particle.startSize * Lerp(over.sizeFrom, over.sizeTo, Clamp01(particle.NormalizedAge()));
}

void ParticleSystem::Draw(gfx::Renderer& renderer, const gfx::Color& color, Vec2 screenOffset) {
  // Particles simulated in canvas space are brought back into the system's own space to draw.
  const bool inWorld = modules_.main.simulationSpace == ParticleSimulationSpace::World;
  const Affine2 toLocal = inWorld ? rect().WorldToLocal() : Affine2{};
  const float sizeToLocal = std::sqrt(std::fabs(toLocal.Determinant()));
  const gfx::Texture* texture = sprite_ ? sprite_->texture.get() : nullptr;
  const Rect source = sprite_ ? sprite_->rect : Rect{};
  for (const Particle& particle : particles_) {
    const gfx::Color tint = CurrentColor(particle) * color;
    if (tint.a <= 0) continue;
    const Vec2 centre = toLocal.Apply(particle.position);
    const float size = CurrentSize(particle) * sizeToLocal;
    const Rect local{centre.x - size / 2, centre.y - size / 2, size, size};
    renderer.DrawQuad(texture, source, ScreenQuad(local, screenOffset), tint);
  }
}

void ParticleSystem::Deserialize(const Json& json, TemplateContext& context) {
  modules_.Read(json, [&context](const std::string& message) { context.Warn("ParticleSystem: " + message); });
  if (const std::string path = fields::String(json, "sprite"); !path.empty()) {
    sprite_ = ui::ResolveSprite(path);
    if (!sprite_) context.Warn("ParticleSystem: no sprite '" + path + "'");
  }
}

void ParticleSystem::OnEnable() {
  if (!modules_.main.playOnAwake) return;
  Clear();
  // Play returns early while playing_ is set, so it is cleared to force a fresh start and seed.
  playing_ = false;
  Play();
}

void ParticleSystem::Update() {
  Simulate(modules_.main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace engine
