#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How a keyframe blends towards the next one.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Constant };

// "linear", "easeIn", "easeOut", "easeInOut" (also "ease"), "constant"; nothing for other names.
std::optional<Ease> ParseEase(std::string_view name);
// Maps the fraction t (0..1) of a segment through the curve.
float ApplyEase(Ease ease, float t);

}  // namespace engine
