#pragma once

namespace engine {

// Which clock drives an animation: game time stops with Time::timeScale 0, real time does not
// (popups animate while the game is paused).
enum class AnimationUpdateMode { Normal, UnscaledTime };

// The clock's seconds of this frame.
float AnimationDeltaTime(AnimationUpdateMode mode);

}  // namespace engine
