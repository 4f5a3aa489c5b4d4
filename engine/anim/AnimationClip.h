#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Easing.h"
#include "engine/core/Json.h"

namespace engine {

struct Keyframe {
  float time = 0;
  PropertyValue value{};
  Ease ease = Ease::Linear;  // towards the next keyframe
};

// One property of one object (the animated object itself for "", else a child path "A/B"). A relative
// track ("relative": true) adds its values to where the property was when the clip began, so a shake
// or a hop works wherever the layout has put the object.
struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  bool relative = false;
  std::vector<Keyframe> keys;  // sorted by time

  // Holds the first and last values outside the keyed span.
  PropertyValue Sample(float time) const;
};

// Tracks over time. Json form:
//   {"name": "Pop", "duration": 0.3, "loop": false, "tracks": [
//     {"path": "Icon", "property": "scale", "ease": "easeOut",
//      "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.3, "value": [1, 1]}]}]}
// Values are a number, an array of channels, or for colours also "#RRGGBB(AA)". Without
// "duration" the clip lasts until its last keyframe; a clip with no length lasts one second.
struct AnimationClip {
  using Warn = std::function<void(const std::string&)>;

  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  // Bad tracks and keyframes are skipped with a warning.
  static AnimationClip FromJson(const Json& json, const Warn& warn);
  // Opacity of the object itself from `from` to `to`.
  static AnimationClip Fade(std::string name, float from, float to, float duration);
};

}  // namespace engine
