/*
 * Resizes pictures in place by point or bilinear scaling and checks the pixels that come out.
 * Sources are numbered pixels, whose colours tell where a result was read from, hand-written
 * colours with results worked out on paper, or repeatable noise for comparing whole pictures. The
 * processor count is static state that decides how many workers help the calling thread, so a test
 * sets it before a scale and reads the worker count afterwards. The single-threaded result serves
 * as the reference for the threaded ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "game/modes/TextureScaler.h"

namespace {

using engine::gfx::Color32;
using engine::gfx::Texture;
using game::TextureScaler;

// Pixel i carries its own index in red and green, so a point-scaled result names its sources.
std::shared_ptr<Texture> Numbered(int width, int height) {
  auto texture = Texture::Create(width, height);
  auto pixels = texture->Pixels();
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The index is split in base 256: pixel 300 gets red 44 and green 1, which SourceIndices joins
    // again as 44 + 256 * 1. The pair stays unique up to 65536 pixels.
    pixels[i] = {static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256), 7, 255};
  }
  return texture;
}

// A busy picture with no two neighbouring pixels alike, for comparisons.
std::shared_ptr<Texture> Noise(int width, int height) {
  auto texture = Texture::Create(width, height);
  // The fixed seed makes two calls of the same size return the same bytes, so one copy can be
  // scaled alone and another with workers.
  std::uint32_t state = 12345;
  for (Color32& pixel : texture->Pixels()) {
    state = state * 1664525u + 1013904223u;
    // Alpha varies too, so a scaler that dropped or fixed it would fail the comparisons.
    pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
             static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state >> 4)};
  }
  return texture;
}

// Undoes the encoding of Numbered in storage order. It suits point scaling alone, since a blended
// colour is no longer an index.
std::vector<int> SourceIndices(const Texture& texture) {
  std::vector<int> indices;
  for (const Color32& pixel : texture.Pixels()) indices.push_back(pixel.r + 256 * pixel.g);
  return indices;
}

// Copies the pixels out, so a snapshot stays as it was when the texture is scaled afterwards.
std::vector<Color32> PixelsOf(const Texture& texture) {
  const auto pixels = texture.Pixels();
  return {pixels.begin(), pixels.end()};
}

class ScalerTest : public testing::Test {
 protected:
  // The count is static and outlives the test that set it. Without this, a value such as 64 would
  // carry over into the next test that sets none.
  void TearDown() override { TextureScaler::SetProcessorCount(0); }
};

struct PointCase {
  const char* name;
  int fromWidth, fromHeight, toWidth, toHeight;
  std::vector<int> sources;  // the source index of each target pixel, bottom row first
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.name; }

// ScalerTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PointScale : public ScalerTest, public testing::WithParamInterface<PointCase> {};

TEST_P(PointScale, ReadsTheTruncatedSourceIndex) {
  const PointCase& c = GetParam();
  auto texture = Numbered(c.fromWidth, c.fromHeight);
  TextureScaler::Point(*texture, c.toWidth, c.toHeight);
  // The size is asserted first because the flat list of sources has a meaning only at the expected
  // width.
  ASSERT_EQ(texture->Width(), c.toWidth);
  ASSERT_EQ(texture->Height(), c.toHeight);
  // In "Double" the ratio is 0.5, so target columns 0 to 3 read 0, 0.5, 1 and 1.5, truncated to 0,
  // 0, 1, 1. Rounding to the nearest would give another pattern.
  EXPECT_EQ(SourceIndices(*texture), c.sources);
}

INSTANTIATE_TEST_SUITE_P(
    Indices, PointScale,
    testing::Values(
        // Ratio 2 both ways: every second pixel of every second row.
        PointCase{"Halve", 4, 4, 2, 2, {0, 2, 8, 10}},
        // Ratios 2.5 and 1.5: row 1 starts at 5, column 1 adds 2.5 before truncation.
        PointCase{"UnevenRatios", 5, 3, 2, 2, {0, 2, 5, 7}},
        PointCase{"Double", 2, 2, 4, 4, {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}},
        // One target row reads the bottom row only.
        PointCase{"OneRow", 3, 3, 3, 1, {0, 1, 2}}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST_F(ScalerTest, BilinearBlendsTheFourNeighboursUnclamped) {
  // 4 x 2 to 2 x 2: ratio x = 1 / (2 / 3) = 1.5, ratio y = 1 / (2 / 1) = 0.5.
  auto texture = Texture::Create(4, 2);
  // Rows are listed bottom row first: the first four colours are y = 0, the last four y = 1.
  texture->SetPixels(0, 0, 4, 2,
                     std::vector<Color32>{{0, 0, 0, 255},   {40, 0, 0, 255},  {80, 0, 0, 255},  {120, 0, 0, 255},
                                          {200, 0, 0, 255}, {240, 0, 0, 255}, {160, 0, 0, 255}, {100, 0, 0, 255}});
  TextureScaler::Bilinear(*texture, 2, 2);
  // (0, 0) sits on source (0, 0); (1, 0) halfway between columns 1 and 2 of the bottom row;
  // (0, 1) halfway up column 0; (1, 1) the mean of the four around (1.5, 0.5).
  EXPECT_EQ(texture->GetPixel(0, 0).r, 0);
  // Columns 1 and 2 of the bottom row: (40 + 80) / 2 = 60.
  EXPECT_EQ(texture->GetPixel(1, 0).r, 60);
  // Column 0 of both rows: (0 + 200) / 2 = 100.
  EXPECT_EQ(texture->GetPixel(0, 1).r, 100);
  // (40 + 80 + 240 + 160) / 4 = 130.
  EXPECT_EQ(texture->GetPixel(1, 1).r, 130);
  EXPECT_EQ(texture->GetPixel(1, 1).a, 255);
}

// One resize with either scaler. The threading suite and the same-size suite both take their
// parameters in this form.
struct SizeCase {
  const char* name;
  bool bilinear;
  int fromWidth, fromHeight, toWidth, toHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

// Names must be unique within a suite and made of letters, digits or underscores, or GoogleTest
// rejects them.
std::string SizeCaseName(const testing::TestParamInfo<SizeCase>& info) { return info.param.name; }

void Scale(Texture& texture, const SizeCase& c) {
  if (c.bilinear) {
    TextureScaler::Bilinear(texture, c.toWidth, c.toHeight);
  } else {
    TextureScaler::Point(texture, c.toWidth, c.toHeight);
  }
}

class ThreadedScale : public ScalerTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(ThreadedScale, MatchesTheCallingThreadAloneByteForByte) {
  const SizeCase& c = GetParam();
  // With one processor the calling thread does all the rows, which gives the reference picture.
  TextureScaler::SetProcessorCount(1);
  auto alone = Noise(c.fromWidth, c.fromHeight);
  Scale(*alone, c);
  // An assert, because a reference that had itself been made with workers would prove nothing in
  // the loop below.
  ASSERT_EQ(TextureScaler::LastWorkerCount(), 0);

  // Neither 37 nor 31 rows divide evenly by 2, 3 or 5, so the slices differ in size, and 64 is
  // more than there are rows.
  for (int processors : {2, 3, 5, 64}) {
    TextureScaler::SetProcessorCount(processors);
    auto shared = Noise(c.fromWidth, c.fromHeight);
    Scale(*shared, c);
    // The calling thread takes a share itself, and no more threads take part than there are rows.
    // For 37 rows, 5 processors give 4 workers and 64 give min(64, 37) - 1 = 36.
    EXPECT_EQ(TextureScaler::LastWorkerCount(), std::min(processors, c.toHeight) - 1) << processors;
    EXPECT_EQ(PixelsOf(*shared), PixelsOf(*alone)) << processors << " processors";
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, ThreadedScale,
                         testing::Values(SizeCase{"BilinearDown", true, 97, 61, 53, 37},
                                         SizeCase{"BilinearUp", true, 20, 9, 45, 31},
                                         SizeCase{"PointDown", false, 97, 61, 53, 37},
                                         SizeCase{"PointUp", false, 20, 9, 45, 31}),
                         SizeCaseName);

TEST_F(ScalerTest, OneProcessorOrOneRowStaysOnTheCallingThread) {
  struct Run {
    int processors;
    int toHeight;
  };
  // The two ways to reach zero workers: min(1, 40) - 1 and min(8, 1) - 1.
  for (const Run run : {Run{1, 40}, Run{8, 1}}) {
    TextureScaler::SetProcessorCount(run.processors);
    auto texture = Noise(30, 30);
    TextureScaler::Bilinear(*texture, 17, run.toHeight);
    EXPECT_EQ(TextureScaler::LastWorkerCount(), 0) << run.processors << " processors, " << run.toHeight << " rows";
    EXPECT_EQ(texture->Height(), run.toHeight);
  }
}

class SameSize : public ScalerTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(SameSize, KeepsThePixels) {
  const SizeCase& c = GetParam();
  auto texture = Noise(c.fromWidth, c.fromHeight);
  const std::vector<Color32> before = PixelsOf(*texture);
  Scale(*texture, c);
  // By the ratio used in the blending test above, 64 to 64 columns would step by 1 / (64 / 63), a
  // little under 1, and blend neighbours. Equal bytes therefore mean that a bilinear resize to the
  // same size is not resampled that way.
  EXPECT_EQ(PixelsOf(*texture), before);
}

INSTANTIATE_TEST_SUITE_P(Resize, SameSize,
                         testing::Values(SizeCase{"Bilinear", true, 64, 48, 64, 48},
                                         SizeCase{"Point", false, 64, 48, 64, 48}),
                         SizeCaseName);

// Sources one pixel across have nothing to blend along that axis: each target row (or column)
// repeats the source's single column (or row), read inside the picture.
TEST_F(ScalerTest, BilinearFromOnePixelAcrossRepeatsThatPixel) {
  // One pixel across makes the ratio 0, so each target position falls on source position 0 and
  // must not read a neighbour beyond it.
  auto dot = Texture::CreateFilled(1, 1, {10, 20, 30, 255});
  TextureScaler::Bilinear(*dot, 3, 4);
  for (const Color32& pixel : dot->Pixels()) EXPECT_EQ(pixel, (Color32{10, 20, 30, 255}));

  auto column = Texture::Create(1, 3);
  column->SetPixels(0, 0, 1, 3, std::vector<Color32>{{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}});
  TextureScaler::Bilinear(*column, 4, 5);
  for (int y = 0; y < 5; ++y) {
    // Column 0 is what the others are compared with, so the loop starts at 1.
    for (int x = 1; x < 4; ++x) EXPECT_EQ(column->GetPixel(x, y), column->GetPixel(0, y)) << x << ", " << y;
  }
  // Ratio y = 1 / (5 / 2) = 0.4: row 4 maps to 1.6, six tenths of the way from 100 to 200.
  EXPECT_EQ(column->GetPixel(0, 0).r, 0);
  EXPECT_EQ(column->GetPixel(0, 4).r, 160);

  auto row = Texture::Create(3, 1);
  row->SetPixels(0, 0, 3, 1, std::vector<Color32>{{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}});
  TextureScaler::Bilinear(*row, 5, 2);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(row->GetPixel(x, 1), row->GetPixel(x, 0)) << x;
  // The same ratio along x: column 4 maps to 1.6, and 100 + 0.6 * 100 = 160.
  EXPECT_EQ(row->GetPixel(4, 0).r, 160);
}

TEST_F(ScalerTest, EmptySourceGivesATransparentPictureOfTheNewSize) {
  auto empty = Texture::Create(0, 0);
  TextureScaler::Bilinear(*empty, 2, 3);
  // Without the size asserts, a picture that stayed empty would pass, as the loop below would have
  // no pixels to check.
  ASSERT_EQ(empty->Width(), 2);
  ASSERT_EQ(empty->Height(), 3);
  for (const Color32& pixel : empty->Pixels()) EXPECT_EQ(pixel, Color32{});
}

TEST_F(ScalerTest, UnreadableSourceRaisesAndStaysAsItWas) {
  auto texture = Noise(8, 8);
  texture->SetReadable(false);
  EXPECT_THROW(TextureScaler::Point(*texture, 4, 4), engine::gfx::TextureAccessError);
  // The width is still 8, so the access check has to come before the texture is resized.
  EXPECT_EQ(texture->Width(), 8);
}

}  // namespace
