/*
 * Holds the built-in theme palette with its key names, and measures how well two colours contrast.
 * Both tables are indexed by the enum's integer value, so their order must follow ThemeColorEnum.
 */
#include "game/services/ThemeColor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

std::string_view ToString(ThemeColorEnum key) {
  static constexpr std::array<std::string_view, 10> kNames = {
      "Primary", "Secondary", "DarkText", "Neutral", "LightText", "Normal", "Positive", "Light", "Negative", "Decorative"};
  const auto value = static_cast<int>(key);
  if (value < 0 || value >= static_cast<int>(kNames.size())) return {};
  return kNames[value];
}

engine::gfx::Color BuiltInThemeColor(ThemeColorEnum key) {
  static constexpr std::array<engine::gfx::Color, 10> kPalette = {{
      {0.2235f, 0.2863f, 0.6706f},  // Primary
      {0.0f, 0.4745f, 0.4196f},     // Secondary
      {0.149f, 0.1961f, 0.2196f},   // DarkText
      {0.9255f, 0.9373f, 0.9451f},  // Neutral
      {1.0f, 1.0f, 1.0f},           // LightText
      {0.3294f, 0.4314f, 0.4784f},  // Normal
      {0.1804f, 0.4902f, 0.1961f},  // Positive
      {1.0f, 0.9725f, 0.8824f},     // Light
      {0.7765f, 0.1569f, 0.1569f},  // Negative
      {1.0f, 0.702f, 0.0f},         // Decorative
  }};
  const auto value = static_cast<int>(key);
  // A key read from data may lie outside the enum; it gets the Primary colour here, whereas
  // ToString returns an empty name.
  if (value < 0 || value >= static_cast<int>(kPalette.size())) return kPalette[0];
  return kPalette[value];
}

namespace {
// Undoes the sRGB encoding, because luminance is a weighted sum of linear light, not of stored
// channel values.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const engine::gfx::Color& color) {
  return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}
}  // namespace

float ContrastRatio(const engine::gfx::Color& a, const engine::gfx::Color& b) {
  const float first = Luminance(a), second = Luminance(b);
  // Taking the larger luminance as numerator makes the argument order irrelevant, and the 0.05
  // keeps the divisor above zero for black.
  return (std::max(first, second) + 0.05f) / (std::min(first, second) + 0.05f);
}

}  // namespace game
