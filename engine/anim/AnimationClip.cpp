/*
 * Builds animation clips and samples their tracks. FromJson passes each track to ParseTrack, which
 * reads the keyframe values with ParseValue and sorts them by time; the clip's length is then
 * settled from the tracks that survived. Sample depends on that sorted order to find the two
 * keyframes around a time. Fade fills in the same structure directly, without Json.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/gfx/Color.h"

namespace engine {
namespace {

constexpr float kLengthOfEmptyClip = 1.0f;

// Starts from the property's neutral value, so channels left out of a short array keep it: a scale
// of [0, 0] becomes (0, 0, 1), and a colour of three numbers stays opaque. A single number scales
// x and y alike and is otherwise accepted only for one-channel properties.
std::optional<PropertyValue> ParseValue(const Json& json, AnimatedProperty property) {
  PropertyValue value{};
  if (property == AnimatedProperty::Scale) value = {1, 1, 1, 0};
  if (property == AnimatedProperty::Color) value = {1, 1, 1, 1};
  const int channels = ChannelCount(property);
  if (json.is_number()) {
    if (property == AnimatedProperty::Scale) return PropertyValue{json.get<float>(), json.get<float>(), 1, 0};
    if (channels != 1) return std::nullopt;
    value[0] = json.get<float>();
    return value;
  }
  if (json.is_string() && property == AnimatedProperty::Color) {
    const auto color = gfx::Color::FromHex(json.get<std::string>().c_str());
    return PropertyValue{color.r, color.g, color.b, color.a};
  }
  // Refusing arrays longer than the property's channels also keeps the loop below inside the
  // fixed-size value.
  if (!json.is_array() || json.empty() || static_cast<int>(json.size()) > channels) return std::nullopt;
  for (size_t i = 0; i < json.size(); ++i) {
    if (!json[i].is_number()) return std::nullopt;
    value[i] = json[i].get<float>();
  }
  return value;
}

std::optional<AnimationTrack> ParseTrack(const Json& json, const std::string& clipName,
                                         const AnimationClip::Warn& warn) {
  const std::string where = "clip '" + clipName + "': ";
  if (!json.is_object()) {
    warn(where + "a track is not an object");
    return std::nullopt;
  }
  AnimationTrack track;
  track.path = fields::String(json, "path");
  const std::string propertyName = fields::String(json, "property");
  const auto property = ParseAnimatedProperty(propertyName);
  if (!property) {
    warn(where + "unknown property '" + propertyName + "'");
    return std::nullopt;
  }
  track.property = *property;
  track.relative = fields::Bool(json, "relative", false);
  Ease trackEase = Ease::Linear;
  if (json.contains("ease")) {
    const auto ease = ParseEase(fields::String(json, "ease"));
    if (ease) trackEase = *ease;
    else warn(where + "unknown ease '" + fields::String(json, "ease") + "'");
  }
  const auto keys = json.find("keys");
  if (keys == json.end() || !keys->is_array() || keys->empty()) {
    warn(where + "track '" + propertyName + "' has no keys");
    return std::nullopt;
  }
  for (const Json& keyJson : *keys) {
    const auto value = keyJson.is_object() && keyJson.contains("value")
                           ? ParseValue(keyJson["value"], track.property)
                           : std::nullopt;
    if (!value) {
      warn(where + "a keyframe of track '" + propertyName + "' has no valid value");
      continue;
    }
    Keyframe key{fields::Float(keyJson, "time", 0), *value, trackEase};
    // A keyframe's own ease wins over the track's; an unknown name falls back to the track's
    // without a warning.
    if (keyJson.contains("ease")) key.ease = ParseEase(fields::String(keyJson, "ease")).value_or(trackEase);
    track.keys.push_back(key);
  }
  // Every track that is returned has at least one keyframe, which FromJson needs when it takes the
  // last one.
  if (track.keys.empty()) return std::nullopt;
  // Stable, so keyframes sharing a time keep their written order. Two of them in mid-track make a
  // jump: values run towards the first, then continue from the second.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return track;
}

}  // namespace

PropertyValue AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two checks above leave a time strictly between the first and last keys, so there is a
  // keyframe on both sides of it. With keys at 0 and 0.3, time 0.15 gives a fraction of 0.5, which
  // the earlier key's ease then bends.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& from = *(next - 1);
  const float span = next->time - from.time;
  const float fraction = span > 0 ? (time - from.time) / span : 1.0f;
  return LerpValue(from.value, next->value, ApplyEase(from.ease, fraction));
}

AnimationClip AnimationClip::FromJson(const Json& json, const Warn& warn) {
  AnimationClip clip;
  clip.name = fields::String(json, "name");
  clip.loop = fields::Bool(json, "loop", false);
  if (const auto tracks = json.find("tracks"); tracks != json.end() && tracks->is_array()) {
    for (const Json& trackJson : *tracks)
      if (auto track = ParseTrack(trackJson, clip.name, warn)) clip.tracks.push_back(std::move(*track));
  }
  float lastKey = 0;
  for (const auto& track : clip.tracks) lastKey = std::max(lastKey, track.keys.back().time);
  clip.duration = fields::Float(json, "duration", lastKey);
  // The length must be positive because ClipTime divides by it when looping. A clip whose only
  // keyframe is at 0 ends up here.
  if (clip.duration <= 0) clip.duration = kLengthOfEmptyClip;
  return clip;
}

AnimationClip AnimationClip::Fade(std::string name, float from, float to, float duration) {
  AnimationClip clip;
  clip.name = std::move(name);
  // A zero duration still needs a span to interpolate over; this one ends within the frame.
  clip.duration = std::max(duration, 1e-4f);
  AnimationTrack track;
  track.property = AnimatedProperty::Opacity;
  track.keys = {Keyframe{0, {from, 0, 0, 0}}, Keyframe{clip.duration, {to, 0, 0, 0}}};
  clip.tracks.push_back(std::move(track));
  return clip;
}

}  // namespace engine
