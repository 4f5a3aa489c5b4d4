/*
 * Maps template names to update modes and picks the matching frame delta from Time, so that
 * callers need not know which clock drives them.
 */
#include "engine/anim/AnimationUpdateMode.h"

#include "engine/core/Time.h"

namespace engine {

std::optional<AnimationUpdateMode> ParseUpdateMode(std::string_view name) {
  if (name == "normal") return AnimationUpdateMode::Normal;
  if (name == "unscaledTime") return AnimationUpdateMode::UnscaledTime;
  return std::nullopt;
}

float AnimationDeltaTime(AnimationUpdateMode mode) {
  return mode == AnimationUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
}

}  // namespace engine
