/*
 * Advance moves real time by the raw frame and game time by the scaled one: at timeScale 0.5, a
 * 0.02 s frame adds 0.01 s.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::time = 0;
double Time::unscaledTime = 0;
float Time::timeScale = 1;
long Time::frameCount = 0;

void Time::Advance(float realSeconds) {
  unscaledDeltaTime = realSeconds;
  deltaTime = realSeconds * timeScale;
  unscaledTime += realSeconds;
  time += deltaTime;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  time = unscaledTime = 0;
  timeScale = 1;
  frameCount = 0;
}

}  // namespace engine
