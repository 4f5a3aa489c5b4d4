/*
 * Holds colour in two forms, bytes for pixel storage and floats for arithmetic, and converts
 * between them. The float operators work on all four channels, alpha included, and do not clamp,
 * so intermediate results may leave 0..1. ToColor32 brings them back into range by sending each
 * channel through ToByte.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::gfx {

// One RGBA8 pixel, laid out in memory as r, g, b, a (SDL_PIXELFORMAT_RGBA32).
struct Color32 {
  // Defaults to fully transparent, whereas a default Color is opaque black.
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static constexpr Color FromColor32(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); anything else gives white.
  static Color FromHex(const char* text);

  Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;

  // A t outside 0..1 extrapolates: from 0 to 0.4 at t = 1.5 gives 0.6.
  static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
    return from + (to - from) * t;
  }
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
  }

  // Clamps, then rounds to nearest: 0.5 * 255 = 127.5 gives 128, and 1.2 gives 255.
  static std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  }
};

}  // namespace engine::gfx
