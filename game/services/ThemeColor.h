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
