#include "game/services/ThemeColor.h"

#include <array>

namespace game {

std::string_view ToString(ThemeColorEnum key) {
  static constexpr std::array<std::string_view, 10> kNames = {
      "Primary", "Secondary", "DarkText", "Neutral", "LightText", "Normal", "Positive", "Light", "Negative", "Decorative"};
  const auto value = static_cast<int>(key);
  if (value < 0 || value >= static_cast<int>(kNames.size())) return {};
  return kNames[value];
}

}  // namespace game
