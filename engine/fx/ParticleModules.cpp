/*
 * Turns a Json template into particle settings. ParticleModules::Read goes through the keys and
 * hands ranges, colours, shape and emission to a helper for each. The main numbers and flags are
 * read with their current value as the fallback, so a second Read layers over the first. ReadCurve
 * and ReadGradient leave the target untouched and call warn when a value has the wrong form.
 */
#include "engine/fx/ParticleModules.h"

#include <optional>

#include "engine/core/Templates.h"

namespace engine {
namespace {

std::optional<gfx::Color> ReadColor(const Json& json) {
  if (json.is_string()) return gfx::Color::FromHex(json.get<std::string>().c_str());
  if (!json.is_array() || json.size() < 3 || json.size() > 4) return std::nullopt;
  // Alpha starts at 1, so [1, 0.5, 0] is an opaque colour.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < json.size(); ++i) {
    if (!json[i].is_number()) return std::nullopt;
    channels[i] = json[i].get<float>();
  }
  return gfx::Color{channels[0], channels[1], channels[2], channels[3]};
}

void ReadCurve(const Json& json, const char* key, MinMaxCurve& target, const ParticleModules::Warn& warn) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  if (it->is_number()) {
    target = MinMaxCurve(it->get<float>());
  } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    target = MinMaxCurve((*it)[0].get<float>(), (*it)[1].get<float>());
  } else {
    warn(std::string("'") + key + "' must be a number or [min, max]");
  }
}

void ReadGradient(const Json& json, const char* key, MinMaxGradient& target, const ParticleModules::Warn& warn) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  // The two forms cannot clash: ReadColor refuses an array of two, and a pair has exactly two
  // entries.
  if (const auto single = ReadColor(*it)) {
    target = MinMaxGradient(*single);
    return;
  }
  if (it->is_array() && it->size() == 2) {
    const auto first = ReadColor((*it)[0]);
    const auto second = ReadColor((*it)[1]);
    if (first && second) {
      target = MinMaxGradient(*first, *second);
      return;
    }
  }
  warn(std::string("'") + key + "' must be a colour or a pair of colours");
}

void ReadShape(const Json& json, ParticleShapeModule& shape, const ParticleModules::Warn& warn) {
  // The fallback is the present type spelled as text, so a shape without "type" passes the checks
  // below unchanged and without a warning.
  const std::string type = fields::String(json, "type", shape.type == ParticleShapeModule::Type::Box ? "box" : "cone");
  if (type == "cone") shape.type = ParticleShapeModule::Type::Cone;
  else if (type == "box") shape.type = ParticleShapeModule::Type::Box;
  else warn("unknown shape '" + type + "'");
  shape.direction = fields::Float(json, "direction", shape.direction);
  shape.angle = fields::Float(json, "angle", shape.angle);
  shape.radius = fields::Float(json, "radius", shape.radius);
  shape.boxSize = fields::Vector2(json, "size", shape.boxSize);
  shape.position = fields::Vector2(json, "position", shape.position);
}

void ReadEmission(const Json& json, ParticleEmissionModule& emission) {
  emission.rateOverTime = fields::Float(json, "rateOverTime", emission.rateOverTime);
  if (const auto bursts = json.find("bursts"); bursts != json.end() && bursts->is_array()) {
    // A given list replaces the old one, so an empty array removes the bursts. A burst without a
    // count emits nothing.
    emission.bursts.clear();
    for (const Json& burst : *bursts) emission.bursts.push_back({fields::Float(burst, "time", 0), fields::Int(burst, "count", 0)});
  }
}

}  // namespace

void ParticleModules::Read(const Json& json, const Warn& warn) {
  main.duration = fields::Float(json, "duration", main.duration);
  main.loop = fields::Bool(json, "loop", main.loop);
  ReadCurve(json, "startLifetime", main.startLifetime, warn);
  ReadCurve(json, "startSpeed", main.startSpeed, warn);
  ReadCurve(json, "startSize", main.startSize, warn);
  ReadGradient(json, "startColor", main.startColor, warn);
  main.gravity = fields::Float(json, "gravity", main.gravity);
  main.maxParticles = fields::Int(json, "maxParticles", main.maxParticles);
  main.playOnAwake = fields::Bool(json, "playOnAwake", main.playOnAwake);
  main.useUnscaledTime = fields::Bool(json, "useUnscaledTime", main.useUnscaledTime);
  const std::string space = fields::String(json, "simulationSpace", "local");
  if (space == "world") main.simulationSpace = ParticleSimulationSpace::World;
  else if (space == "local") main.simulationSpace = ParticleSimulationSpace::Local;
  else warn("unknown simulationSpace '" + space + "'");
  // The key's presence alone fixes the seed, so 0 is a usable seed too. A negative number wraps in
  // the cast: -1 becomes 4294967295.
  if (json.contains("randomSeed")) {
    randomSeed = static_cast<std::uint32_t>(fields::Int(json, "randomSeed", 0));
    autoRandomSeed = false;
  }
  if (const auto it = json.find("emission"); it != json.end() && it->is_object()) ReadEmission(*it, emission);
  if (const auto it = json.find("shape"); it != json.end() && it->is_object()) ReadShape(*it, shape, warn);
  if (const auto it = json.find("colorOverLifetime"); it != json.end() && it->is_object()) {
    // An unreadable colour keeps the previous one, and either end can be given alone.
    if (const auto from = it->find("from"); from != it->end()) overLifetime.colorFrom = ReadColor(*from).value_or(overLifetime.colorFrom);
    if (const auto to = it->find("to"); to != it->end()) overLifetime.colorTo = ReadColor(*to).value_or(overLifetime.colorTo);
  }
  if (const auto it = json.find("sizeOverLifetime"); it != json.end()) {
    // A MinMaxCurve is borrowed here as a from/to pair, not a random range. It starts from the
    // present values, so a refused value changes neither end; [1, 0] shrinks particles to nothing
    // and 0.5 holds them at half size.
    MinMaxCurve size(overLifetime.sizeFrom, overLifetime.sizeTo);
    ReadCurve(json, "sizeOverLifetime", size, warn);
    overLifetime.sizeFrom = size.constantMin;
    overLifetime.sizeTo = size.constantMax;
  }
}

}  // namespace engine
