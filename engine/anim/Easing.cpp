/*
 * Turns easing names into curves and evaluates them on a segment's fraction.
 */
#include "engine/anim/Easing.h"

#include "engine/core/Math.h"

namespace engine {

std::optional<Ease> ParseEase(std::string_view name) {
  if (name == "linear") return Ease::Linear;
  if (name == "easeIn") return Ease::EaseIn;
  if (name == "easeOut") return Ease::EaseOut;
  if (name == "easeInOut" || name == "ease") return Ease::EaseInOut;
  if (name == "constant") return Ease::Constant;
  return std::nullopt;
}

// Input outside 0..1 is clamped first. At 0.5, EaseIn gives 0.25, EaseOut 0.75 and EaseInOut 0.5,
// while Constant stays 0 until t reaches 1.
float ApplyEase(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return t * t;
    case Ease::EaseOut: return t * (2 - t);
    case Ease::EaseInOut: return t * t * (3 - 2 * t);
    case Ease::Constant: return t < 1 ? 0.0f : 1.0f;
  }
  return t;
}

}  // namespace engine
