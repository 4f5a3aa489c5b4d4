#include "engine/anim/AnimationUpdateMode.h"

#include "engine/core/Time.h"

namespace engine {

float AnimationDeltaTime(AnimationUpdateMode mode) {
  return mode == AnimationUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
}

}  // namespace engine
