#pragma once

namespace engine {

// Frame clocks. Game time is scaled by timeScale (0 pauses it); real time is not, so popups
// can animate while the game is paused.
class Time {
 public:
  static float deltaTime;          // scaled seconds of this frame
  static float unscaledDeltaTime;  // real seconds of this frame
  static double time;              // scaled seconds since start
  static double unscaledTime;      // real seconds since start
  static float timeScale;
  static long frameCount;

  // Advances both clocks by one frame of `realSeconds`.
  static void Advance(float realSeconds);
  static void Reset();
};

}  // namespace engine
