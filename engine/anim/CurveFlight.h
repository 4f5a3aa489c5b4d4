#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Carries its object along a curve between two canvas points: after `delay` seconds it flies for
// `duration` seconds, easing in and out, bending towards `bend` (a quadratic curve's control point),
// fading from opacity 1 to `endOpacity`. On arrival it calls `arrived` and destroys its object.
// Game time drives it, so a paused game holds it where it is.
class CurveFlight : public Component {
  ENGINE_COMPONENT("CurveFlight")
 public:
  struct Path {
    Vec2 from;
    Vec2 bend;
    Vec2 to;
  };

  void Launch(const Path& path, float delay, float duration, std::function<void()> arrived = {},
              float endOpacity = 1);

  // The point `t` (0..1) of the way along `path`.
  static Vec2 PointAt(const Path& path, float t);

 protected:
  void Update() override;

 private:
  void Place(float t);

  Path path_{};
  float delay_ = 0;
  float duration_ = 0;
  float elapsed_ = 0;
  float endOpacity_ = 1;
  bool flying_ = false;
  std::function<void()> arrived_;
};

}  // namespace engine
