#pragma once

#include <string>

namespace engine::ui {

// Where content sits inside a box: rows upper/middle/lower, columns left/center/right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0, 0.5 or 1 across (left to right) and down (upper to lower).
inline float HorizontalFraction(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
inline float VerticalFraction(TextAnchor anchor) { return static_cast<int>(anchor) / 3 * 0.5f; }

// "MiddleCenter" and the like; `fallback` for anything else.
TextAnchor ParseTextAnchor(const std::string& name, TextAnchor fallback);

}  // namespace engine::ui
