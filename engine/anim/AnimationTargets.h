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

  // Where a relative track's values start from. Taken when its clip begins: the property as it is,
  // less what `previous` (the clip being left, at `previousTime`) added to it, so a clip started again
  // while it plays keeps the object's own place.
  void BeginClip(const AnimationClip& clip, Object& root, const AnimationClip* previous = nullptr,
                 float previousTime = 0);
  // The base of a relative track; taken now when its clip began without BeginClip.
  PropertyValue Base(Object& target, const AnimationTrack& track);

 private:
  struct RelativeBase {
    std::string path;
    AnimatedProperty property;
    PropertyValue value;
  };
  std::vector<RelativeBase> bases_;
  std::vector<std::pair<std::string, Ref<Object>>> found_;
  std::vector<std::string> reported_;
};

// The track's value at `time` on `target`: for a relative track, added to its base.
PropertyValue SampleOn(const AnimationTrack& track, float time, Object& target, AnimationTargets& targets);

// Poses `root` (and the children the tracks name) at `time` seconds into the clip.
void ApplyClip(const AnimationClip& clip, float time, Object& root, AnimationTargets& targets);

// Seconds into the clip for `elapsed` seconds of playing: wraps for looping clips, holds the end otherwise.
float ClipTime(const AnimationClip& clip, float elapsed);

}  // namespace engine
