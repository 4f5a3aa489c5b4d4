/*
 * Draws rotated quads into a small grey ARGB canvas in memory and reads the pixels back. Turned
 * builds the corners, DrawTurnedQuad fills them with a tint or a picture, and Canvas exposes the
 * result through At. The tests look at coverage, shared edges, the direction and limits of picture
 * sampling, and blending within a clip.
 */
#include "engine/gfx/TurnedQuadRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::gfx {
namespace {

constexpr int kSize = 40;
constexpr std::uint32_t kGrey = 0xFF404040u;

struct Canvas {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kSize * kSize, kGrey);
  // The returned target points into this canvas's own pixels, so it must not outlive the canvas.
  // Right and bottom are exclusive.
  ArgbPixels Target(int left = 0, int top = 0, int right = kSize, int bottom = kSize) {
    return {pixels.data(), kSize, left, top, right, bottom};
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kSize + x]; }
};

// A square of side `side` around (20, 20), turned by `degrees`; mirrored swaps its left and right.
Quad Turned(float degrees, float side, bool mirrored = false) {
  const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
  const Vec2 centre{20, 20};
  Vec2 axisX = Vec2{std::cos(angle), std::sin(angle)} * (side / 2);
  // Rows grow downwards, so the quad's upward axis has a negative y at 0 degrees. The corners then
  // run bottom left, bottom right, top right, top left: with side 20 and no turn, (10, 30), (30,
  // 30), (30, 10), (10, 10).
  const Vec2 axisY = Vec2{std::sin(angle), -std::cos(angle)} * (side / 2);
  if (mirrored) axisX = axisX * -1.0f;
  return {centre - axisX - axisY, centre + axisX - axisY, centre + axisX + axisY, centre - axisX + axisY};
}

// In ARGB a shift of 16 selects red, 8 green and 0 blue.
std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// Left half red, right half blue: where a pixel lands in the picture shows in its colour.
std::shared_ptr<Texture> RedBlue() {
  auto texture = Texture::Create(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
  }
  return texture;
}

TEST(TurnedQuadRasterTest, CoversTheInsideAndLeavesTheOutside) {
  Canvas canvas;
  DrawTurnedQuad(canvas.Target(), nullptr, {}, Turned(30, 20), Color(1, 1, 1, 1));
  EXPECT_EQ(canvas.At(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.At(2, 2), kGrey);
  EXPECT_EQ(canvas.At(37, 37), kGrey);
  int covered = 0;
  for (const std::uint32_t pixel : canvas.pixels) covered += pixel == 0xFFFFFFFFu;
  // The area is 20 * 20 = 400; the margin allows for pixels whose centres fall just either side of
  // the slanted edges.
  EXPECT_NEAR(covered, 400, 12) << "about the quad's area";
}

// The pieces of a turned 9-slice share their edges: every pixel is drawn by exactly one piece.
TEST(TurnedQuadRasterTest, PiecesSharingAnEdgeTileWithoutASeamOrAnOverlap) {
  const Quad whole = Turned(17, 24);
  // Neighbouring pieces compute a shared corner with the same arguments, so they get bit-identical
  // coordinates and any seam is the rasterizer's doing.
  const auto lerp = [&](float fx, float fy) {
    const Vec2 bottom = whole[0] + (whole[1] - whole[0]) * fx;
    const Vec2 top = whole[3] + (whole[2] - whole[3]) * fx;
    return bottom + (top - bottom) * fy;
  };
  Canvas pieces;
  const float cuts[4] = {0, 0.27f, 0.61f, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Quad piece{lerp(cuts[i], cuts[j]), lerp(cuts[i + 1], cuts[j]), lerp(cuts[i + 1], cuts[j + 1]),
                       lerp(cuts[i], cuts[j + 1])};
      // Half alpha exposes both mistakes: a pixel drawn twice comes out lighter than one drawn
      // once, and a missed one stays grey. Opaque white would hide the overlap.
      DrawTurnedQuad(pieces.Target(), nullptr, {}, piece, Color(1, 1, 1, 0.5f));
    }
  }
  Canvas once;
  DrawTurnedQuad(once.Target(), nullptr, {}, whole, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(pieces.pixels, once.pixels);
}

TEST(TurnedQuadRasterTest, SamplesThePictureTheRightWayRoundAndOnlyInsideItsSource) {
  const auto picture = RedBlue();
  Canvas plain;
  DrawTurnedQuad(plain.Target(), picture.get(), {0, 0, 4, 4}, Turned(10, 24), Color::White());
  // Each of the 4 picture columns is 24 / 4 = 6 pixels wide here, so a point 6 pixels from the
  // centre is well clear of the red and blue seam.
  EXPECT_EQ(Channel(plain.At(14, 20), 16), 255u) << "left is red";
  EXPECT_EQ(Channel(plain.At(26, 20), 0), 255u) << "right is blue";

  Canvas mirrored;
  DrawTurnedQuad(mirrored.Target(), picture.get(), {0, 0, 4, 4}, Turned(10, 24, true), Color::White());
  EXPECT_EQ(Channel(mirrored.At(14, 20), 0), 255u) << "mirrored: left is blue";

  // Only the blue half named: no red at all, even along the seam with the red half.
  Canvas half;
  DrawTurnedQuad(half.Target(), picture.get(), {2, 0, 2, 4}, Turned(25, 24), Color::White());
  // The untouched background already has a red value of 0x40, so anything above that must have
  // leaked from the red half.
  for (const std::uint32_t pixel : half.pixels) EXPECT_LE(Channel(pixel, 16), 0x40u);
}

TEST(TurnedQuadRasterTest, BlendsByTheTintsAlphaAndKeepsToTheClip) {
  Canvas canvas;
  DrawTurnedQuad(canvas.Target(0, 0, 20, kSize), nullptr, {}, Turned(45, 24), Color(1, 0, 0, 0.5f));
  const std::uint32_t inside = canvas.At(18, 20);
  // Half red over grey gives (64 + 255) / 2, about 159, in red and 64 / 2 = 32 in green; the
  // margin covers rounding.
  EXPECT_NEAR(Channel(inside, 16), (0x40 + 0xFF) / 2, 2);
  EXPECT_NEAR(Channel(inside, 8), 0x40 / 2, 2);
  // A square of side 24 turned by 45 degrees reaches about 17 pixels from its centre, so this
  // pixel would be painted if the clip were ignored.
  EXPECT_EQ(canvas.At(21, 20), kGrey) << "right of the clip";
}

}  // namespace
}  // namespace engine::gfx
