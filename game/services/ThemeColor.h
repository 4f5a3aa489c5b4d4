#pragma once

#include <cstdint>
#include <string_view>

#include "engine/gfx/Color.h"
#include "game/core/JsonForm.h"

namespace game {

// Keys of the theme colours; stored as the integer value.
enum class ThemeColorEnum : std::int32_t {
  Primary = 0,
  Secondary = 1,
  DarkText = 2,
  Neutral = 3,
  LightText = 4,
  Normal = 5,
  Positive = 6,
  Light = 7,
  Negative = 8,
  Decorative = 9,
};

// The key's name ("Decorative"); "" for a value outside the enumeration.
std::string_view ToString(ThemeColorEnum key);

// The palette the templates are drawn in; it stands in for the theme when the game settings could
// not be loaded, so a screen shown then still has its colours.
engine::gfx::Color BuiltInThemeColor(ThemeColorEnum key);

// Contrast of two opaque colours from their relative luminance: 1 for equal colours, 21 for black
// on white. Text needs 4.5 to read well.
float ContrastRatio(const engine::gfx::Color& a, const engine::gfx::Color& b);

// One entry of the settings' colour list.
struct ThemeColor {
  ThemeColorEnum key = ThemeColorEnum::Primary;
  engine::gfx::Color color;

  ThemeColor() = default;
  ThemeColor(ThemeColorEnum key, engine::gfx::Color color) : key(key), color(color) {}
};

template <>
struct JsonForm<ThemeColor> {
  static constexpr auto members = std::make_tuple(Member("key", &ThemeColor::key), Member("color", &ThemeColor::color));
};

}  // namespace game
