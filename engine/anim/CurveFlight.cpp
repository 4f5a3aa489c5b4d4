/*
 * Moves an object along a quadratic curve and fades it, driven by one running time that covers
 * both the delay and the flight. Launch sets everything up and places the object at once; Update
 * does nothing before that.
 */
#include "engine/anim/CurveFlight.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Easing.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void CurveFlight::Launch(const Path& path, float delay, float duration, std::function<void()> arrived,
                         float endOpacity) {
  path_ = path;
  delay_ = delay;
  duration_ = duration;
  elapsed_ = 0;
  endOpacity_ = endOpacity;
  arrived_ = std::move(arrived);
  flying_ = true;
  Place(0);
  // Nothing shows at the start point while it waits its turn.
  if (delay_ > 0) WriteProperty(gameObject(), AnimatedProperty::Opacity, {0, 0, 0, 0});
}

// The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve passes near `bend`
// without reaching it.
Vec2 CurveFlight::PointAt(const Path& path, float t) {
  const float u = 1 - t;
  return path.from * (u * u) + path.bend * (2 * u * t) + path.to * (t * t);
}

void CurveFlight::Place(float t) {
  // Only the position is eased; the opacity follows t evenly.
  gameObject().rect().SetPosition(PointAt(path_, ApplyEase(Ease::EaseInOut, t)));
  WriteProperty(gameObject(), AnimatedProperty::Opacity, {Lerp(1.0f, endOpacity_, t), 0, 0, 0});
}

void CurveFlight::Update() {
  if (!flying_) return;
  elapsed_ += Time::deltaTime;
  if (elapsed_ < delay_) return;
  // With a delay of 0.5 and a duration of 2, an elapsed time of 1.5 gives t = 0.5. A duration of 0
  // arrives at once.
  const float t = duration_ > 0 ? Clamp01((elapsed_ - delay_) / duration_) : 1.0f;
  Place(t);
  if (t < 1) return;
  flying_ = false;
  if (arrived_) arrived_();
  World::Current().Destroy(&gameObject());
}

}  // namespace engine
