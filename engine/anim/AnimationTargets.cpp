/*
 * Applies clips to an object and its children. ApplyClip finds each track's target through
 * Resolve, samples the track and writes the result; relative tracks are added to a base value held
 * in AnimationTargets. BeginClip should run when a clip starts, before it is applied, so that
 * those bases belong to the new clip.
 */
#include "engine/anim/AnimationTargets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

Object* AnimationTargets::Resolve(Object& root, const std::string& path) {
  if (path.empty()) return &root;
  auto known = std::find_if(found_.begin(), found_.end(), [&path](const auto& entry) { return entry.first == path; });
  // A reference that has become empty is looked up again, so a child that was destroyed and
  // recreated is found. A missing path is searched for on every call but logged once.
  if (known != found_.end() && known->second) return known->second.Get();
  Object* object = root.Find(path);
  if (object) {
    if (known != found_.end()) known->second = Ref<Object>(object);
    else found_.emplace_back(path, Ref<Object>(object));
  } else if (std::find(reported_.begin(), reported_.end(), path) == reported_.end()) {
    reported_.push_back(path);
    log::Warning("animation of " + root.Path() + ": no child at '" + path + "'");
  }
  return object;
}

namespace {

const AnimationTrack* RelativeTrack(const AnimationClip& clip, const std::string& path, AnimatedProperty property) {
  for (const auto& track : clip.tracks)
    if (track.relative && track.property == property && track.path == path) return &track;
  return nullptr;
}

PropertyValue Plus(const PropertyValue& a, const PropertyValue& b, float sign) {
  PropertyValue sum{};
  for (size_t i = 0; i < sum.size(); ++i) sum[i] = a[i] + sign * b[i];
  return sum;
}

}  // namespace

void AnimationTargets::BeginClip(const AnimationClip& clip, Object& root, const AnimationClip* previous,
                                 float previousTime) {
  std::vector<RelativeBase> bases;
  for (const AnimationTrack& track : clip.tracks) {
    if (!track.relative) continue;
    Object* target = Resolve(root, track.path);
    if (!target) continue;
    PropertyValue value = ReadProperty(*target, track.property);
    const AnimationTrack* leaving = previous ? RelativeTrack(*previous, track.path, track.property) : nullptr;
    // Takes out the offset the previous clip is still adding, or it would become part of the new
    // base. An object resting at 100 and caught 20 into a hop reads 120, and its base is 100.
    if (leaving) value = Plus(value, leaving->Sample(previousTime), -1);
    bases.push_back({track.path, track.property, value});
  }
  bases_ = std::move(bases);
}

// A target that was missing when the clip began gets its base here, at its first use. Later calls
// return the stored value, so offsets do not pile up from frame to frame.
PropertyValue AnimationTargets::Base(Object& target, const AnimationTrack& track) {
  for (const RelativeBase& base : bases_)
    if (base.path == track.path && base.property == track.property) return base.value;
  bases_.push_back({track.path, track.property, ReadProperty(target, track.property)});
  return bases_.back().value;
}

PropertyValue SampleOn(const AnimationTrack& track, float time, Object& target, AnimationTargets& targets) {
  const PropertyValue value = track.Sample(time);
  return track.relative ? Plus(targets.Base(target, track), value, 1) : value;
}

void ApplyClip(const AnimationClip& clip, float time, Object& root, AnimationTargets& targets) {
  for (const AnimationTrack& track : clip.tracks) {
    if (Object* target = targets.Resolve(root, track.path))
      WriteProperty(*target, track.property, SampleOn(track, time, *target, targets));
  }
}

// A looping clip of 2 seconds gives 1 for 5 elapsed and 1.5 for -0.5; at exactly 2 it is back at
// 0, while a clip that does not loop holds its end.
float ClipTime(const AnimationClip& clip, float elapsed) {
  if (!clip.loop) return std::clamp(elapsed, 0.0f, clip.duration);
  const float wrapped = std::fmod(elapsed, clip.duration);
  return wrapped < 0 ? wrapped + clip.duration : wrapped;
}

}  // namespace engine
