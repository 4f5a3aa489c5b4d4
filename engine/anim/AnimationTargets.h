#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// The objects that tracks name by path below the animated object, looked up once and kept
// while they live. A missing path is looked up again each time (it may be created later) and
// reported once.
class AnimationTargets {
 public:
  Object* Resolve(Object& root, const std::string& path);

 private:
  std::vector<std::pair<std::string, Ref<Object>>> found_;
  std::vector<std::string> reported_;
};

// Poses `root` (and the children the tracks name) at `time` seconds into the clip.
void ApplyClip(const AnimationClip& clip, float time, Object& root, AnimationTargets& targets);

// Seconds into the clip for `elapsed` seconds of playing: wraps for looping clips, holds the end otherwise.
float ClipTime(const AnimationClip& clip, float elapsed);

}  // namespace engine
