/*
 * Turns an anchor's name into its enum value by exact, case-sensitive comparison.
 */
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

TextAnchor ParseTextAnchor(const std::string& name, TextAnchor fallback) {
  // Must keep the enum's order, since the index is cast: "LowerLeft" is 6.
  static const char* const kNames[] = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) return static_cast<TextAnchor>(i);
  return fallback;
}

}  // namespace engine::ui
