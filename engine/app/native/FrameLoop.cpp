/*
 * Runs frames in a blocking loop until one returns false, then returns what finish gives.
 */
#include "engine/app/FrameLoop.h"

#include <SDL.h>

#include <cmath>

namespace engine {

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

bool WaitForStep(double seconds) {
  // Rounded up so the wait is not cut short: 0.0162 s sleeps 17 ms.
  SDL_Delay(static_cast<Uint32>(std::ceil(seconds * 1000.0)));
  return true;
}

}  // namespace engine
