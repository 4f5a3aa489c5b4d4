/*
 * Parses hexadecimal colour text into a Color, two digits to a channel, and falls back to white
 * for null, a wrong length or a bad digit.
 */
#include "engine/gfx/Color.h"

#include <cstring>

namespace engine::gfx {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Color::FromHex(const char* text) {
  if (text == nullptr) return White();
  if (*text == '#') ++text;
  const std::size_t length = std::strlen(text);
  if (length != 6 && length != 8) return White();
  // Alpha starts at 1, so six digits give an opaque colour.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < length / 2; ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return White();
    // "80" gives 8 * 16 + 0 = 128, so about 0.502.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine::gfx
