/*
 * Finds the objects that a clip's tracks name and writes the sampled values to them. ApplyClip
 * resolves each track's path, skips tracks without a target and otherwise samples and writes;
 * ClipTime turns running time into the time to sample at.
 */
#include "engine/anim/AnimationTargets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// The cache is keyed by path alone, so one AnimationTargets must serve a single root.
Object* AnimationTargets::Resolve(Object& root, const std::string& path) {
  if (path.empty()) return &root;
  auto known = std::find_if(found_.begin(), found_.end(), [&path](const auto& entry) { return entry.first == path; });
  if (known != found_.end() && known->second) return known->second.Get();
  Object* object = root.Find(path);
  if (object) {
    // A path whose object has gone reuses its old entry, so each path has at most one.
    if (known != found_.end()) known->second = Ref<Object>(object);
    else found_.emplace_back(path, Ref<Object>(object));
  } else if (std::find(reported_.begin(), reported_.end(), path) == reported_.end()) {
    reported_.push_back(path);
    log::Warning("animation of " + root.Path() + ": no child at '" + path + "'");
  }
  return object;
}

void ApplyClip(const AnimationClip& clip, float time, Object& root, AnimationTargets& targets) {
  for (const AnimationTrack& track : clip.tracks) {
    if (Object* target = targets.Resolve(root, track.path)) WriteProperty(*target, track.property, track.Sample(time));
  }
}

float ClipTime(const AnimationClip& clip, float elapsed) {
  if (!clip.loop) return std::clamp(elapsed, 0.0f, clip.duration);
  const float wrapped = std::fmod(elapsed, clip.duration);
  // fmod keeps the sign of its first argument. With duration 1, elapsed 2.5 gives 0.5, and -0.25
  // gives -0.25, shifted to 0.75.
  return wrapped < 0 ? wrapped + clip.duration : wrapped;
}

}  // namespace engine
