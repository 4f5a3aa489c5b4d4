#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Which clock drives an animation: game time stops with Time::timeScale 0, real time does not
// (popups animate while the game is paused).
enum class AnimationUpdateMode { Normal, UnscaledTime };

// "normal" or "unscaledTime"; nothing for other names.
std::optional<AnimationUpdateMode> ParseUpdateMode(std::string_view name);

// The clock's seconds of this frame.
float AnimationDeltaTime(AnimationUpdateMode mode);

}  // namespace engine
