/*
 * Checks hex parsing, conversion to bytes and interpolation; malformed text must give opaque
 * white, and six digits must give alpha 255.
 */
#include "engine/gfx/Color.h"

#include <gtest/gtest.h>

namespace engine::gfx {
namespace {

TEST(Color, HexTextAndBytes) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  const Case cases[] = {
      {"#FF8000", {255, 128, 0, 255}}, {"00ff0080", {0, 255, 0, 128}}, {"#12345", {255, 255, 255, 255}},
      {"#GG0000", {255, 255, 255, 255}}, {"", {255, 255, 255, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text).ToColor32(), c.expected) << c.text;
  // The conversion rounds: 0.5 * 255 = 127.5 must come out as 128, not the 127 that truncation
  // gives.
  EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToColor32(), (Color32{255, 0, 128, 255})) << "channels are clamped";
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
  EXPECT_EQ(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
}

}  // namespace
}  // namespace engine::gfx
