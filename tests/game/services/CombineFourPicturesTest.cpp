/*
 * Checks how Utils joins four pictures into one 360 x 360 thumbnail and how it copies a texture.
 * The test pictures encode their own coordinates and a seed in the colour of each pixel, so a
 * pixel read from the result tells which picture and which place it came from. Pictures of 180 x
 * 180 cover the layout; larger, oddly shaped and missing ones cover scaling, cropping and the
 * white fallback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "game/services/Utils.h"

namespace game {
namespace {

using engine::gfx::Color32;
using engine::gfx::Sprite;
using engine::gfx::Texture;

// No two pixels alike inside 256 x 256, and `seed` tells the pictures apart.
std::shared_ptr<Texture> Pattern(int width, int height, std::uint8_t seed, std::uint8_t alpha = 255) {
  auto texture = Texture::Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red is the column and green the row: {120, 100, 2, 255} is the pixel at 120, 100 of the
      // picture with seed 2.
      texture->SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), seed, alpha});
    }
  }
  return texture;
}

// The texture is shared, not copied, so a test that passes its own pointer can still examine the
// texture afterwards.
std::shared_ptr<Sprite> PictureOf(std::shared_ptr<Texture> texture) {
  return std::make_shared<Sprite>(Sprite::FromTexture(std::move(texture)));
}

std::vector<std::shared_ptr<Sprite>> FourPictures(int width, int height) {
  std::vector<std::shared_ptr<Sprite>> pictures;
  // Seeds start at 1, so the picture at index i has i + 1 in its blue channel.
  for (std::uint8_t seed = 1; seed <= 4; ++seed) pictures.push_back(PictureOf(Pattern(width, height, seed)));
  return pictures;
}

// Pictures are laid out bottom left, bottom right, top left, top right, with row 0 at the bottom.
// A source position is the thumbnail position less 180 for the right column or upper row: 300, 100
// lies in picture 1 at 120, 100.
struct Probe {
  const char* name;
  int x, y;        // in the thumbnail
  size_t picture;  // which of the four
  int sourceX, sourceY;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes, so it must stay in the namespace of Probe.
void PrintTo(const Probe& probe, std::ostream* out) { *out << probe.name; }

class Quadrants : public testing::TestWithParam<Probe> {};

TEST_P(Quadrants, TakeTheirPictureFromTheBottomLeft) {
  const Probe& probe = GetParam();
  const auto pictures = FourPictures(180, 180);
  const auto thumbnail = Utils::CombineFourPictures(pictures);
  ASSERT_TRUE(thumbnail && thumbnail->texture);
  EXPECT_EQ(thumbnail->texture->GetPixel(probe.x, probe.y),
            pictures[probe.picture]->texture->GetPixel(probe.sourceX, probe.sourceY));
}

// The probes sit at corners and on both sides of the seams at 179 and 180, where an offset wrong
// by one would show. Their names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    FourOf180, Quadrants,
    testing::Values(Probe{"FirstBottomLeft", 0, 0, 0, 0, 0}, Probe{"FirstTopRightCorner", 179, 179, 0, 179, 179},
                    Probe{"SecondBottomRight", 180, 0, 1, 0, 0}, Probe{"SecondInside", 300, 100, 1, 120, 100},
                    Probe{"ThirdTopLeft", 0, 180, 2, 0, 0}, Probe{"ThirdInside", 90, 359, 2, 90, 179},
                    Probe{"FourthTopRight", 180, 180, 3, 0, 0}, Probe{"FourthLastPixel", 359, 359, 3, 179, 179}),
    [](const testing::TestParamInfo<Probe>& info) { return std::string(info.param.name); });

TEST(CombineFourPictures, IsA360SquareCentredOnItsMiddle) {
  const auto thumbnail = Utils::CombineFourPictures(FourPictures(180, 180));
  ASSERT_TRUE(thumbnail && thumbnail->texture);
  EXPECT_EQ(thumbnail->texture->Width(), 360);
  EXPECT_EQ(thumbnail->texture->Height(), 360);
  EXPECT_EQ(thumbnail->rect.width, 360);
  EXPECT_EQ(thumbnail->rect.height, 360);
  EXPECT_EQ(thumbnail->pivot.x, 0.5f);
  EXPECT_EQ(thumbnail->pivot.y, 0.5f);
}

TEST(CombineFourPictures, PointSamplesALargePictureOntoWhite) {
  // 720 x 720, its left half transparent: every fourth pixel of every fourth row, laid on white.
  auto pictures = FourPictures(180, 180);
  auto large = Texture::Create(720, 720);
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 720; ++x) {
      // Blue is 0 only where both x and y are multiples of 4, so it exposes a sample taken from
      // another pixel or blended from several.
      large->SetPixel(x, y, {static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 4),
                             static_cast<std::uint8_t>((x % 4) * 4 + y % 4), x < 360 ? std::uint8_t{0} : std::uint8_t{255}});
    }
  }
  pictures[1] = PictureOf(large);
  const auto thumbnail = Utils::CombineFourPictures(pictures);
  for (int y = 0; y < 180; y += 7) {
    for (int x = 0; x < 180; x += 7) {
      // Thumbnail column 84 samples source column 336, which is transparent and gives white;
      // column 91 samples 364, which is opaque and has red 91.
      const Color32 expected = x < 90 ? Color32{255, 255, 255, 255}
                                      : Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};
      ASSERT_EQ(thumbnail->texture->GetPixel(180 + x, y), expected) << x << ", " << y;
    }
  }
  EXPECT_EQ(large->Width(), 720) << "the caller's picture is not touched";
}

// One matching side is enough to skip scaling and the white backing, so the alpha of 77 comes
// through; rows 180 to 239 are cut off.
TEST(CombineFourPictures, UsesAPictureWithOneSideOf180AsItIs) {
  // 180 wide and 240 high: its bottom 180 rows appear unscaled, transparency and all.
  auto pictures = FourPictures(180, 180);
  pictures[2] = PictureOf(Pattern(180, 240, 9, 77));
  const auto thumbnail = Utils::CombineFourPictures(pictures);
  for (int y : {0, 100, 179}) {
    for (int x : {0, 60, 179}) {
      EXPECT_EQ(thumbnail->texture->GetPixel(x, 180 + y),
                (Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 77}))
          << x << ", " << y;
    }
  }
}

// Covers both a null sprite and a default-made one. The pictures beside them must still be drawn.
TEST(CombineFourPictures, ShowsWhiteForAMissingPictureOrTexture) {
  auto pictures = FourPictures(180, 180);
  pictures[0] = nullptr;
  pictures[3] = std::make_shared<Sprite>();
  const auto thumbnail = Utils::CombineFourPictures(pictures);
  const Color32 white{255, 255, 255, 255};
  for (int i : {0, 90, 179}) {
    EXPECT_EQ(thumbnail->texture->GetPixel(i, i), white);
    EXPECT_EQ(thumbnail->texture->GetPixel(180 + i, 180 + i), white);
  }
  EXPECT_EQ(thumbnail->texture->GetPixel(200, 10), pictures[1]->texture->GetPixel(20, 10));
}

TEST(DuplicateTexture, MakesAnIndependentReadableCopy) {
  auto source = Pattern(12, 7, 3);
  source->SetReadable(false);
  auto copy = Utils::DuplicateTexture(source);
  ASSERT_TRUE(copy);
  ASSERT_NE(copy, source);
  ASSERT_TRUE(copy->IsReadable());
  EXPECT_EQ(copy->Width(), 12);
  EXPECT_EQ(copy->Height(), 7);
  EXPECT_EQ(copy->GetPixel(11, 6), (Color32{11, 6, 3, 255}));
  copy->SetPixel(0, 0, {});
  // The source keeps its first pixel after the copy's was overwritten, so the two do not share
  // storage.
  EXPECT_EQ(source->RawPixels()[0], (Color32{0, 0, 3, 255}));
}

}  // namespace
}  // namespace game
