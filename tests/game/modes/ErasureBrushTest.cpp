/*
 * Pins down the arithmetic of the erasure brush, mostly on small in-memory textures: scaling the
 * pen to a picture, pricing a payment, spacing stamps along a segment, laying a stamp on a mask
 * and hiding the film under it. A mask pixel counts as uncovered once its alpha is 255, so partial
 * alpha is not counted. StampPen reports the newly uncovered pixels and the block it wrote, and
 * HideFilmUnder takes a block of the same type to limit its update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "game/modes/ErasureBrush.h"

namespace {

using engine::gfx::Color32;
using engine::gfx::PixelBlock;
using engine::gfx::Texture;
namespace erasure = game::erasure;

constexpr Color32 kSolid{255, 255, 255, 255};
constexpr Color32 kHalf{255, 255, 255, 128};
constexpr Color32 kClear{0, 0, 0, 0};

// The shipped brush, sized for pictures of two resolutions: its side scales with the picture and a
// payment is a hundred stamps of its solid core, a disc of half its radius.
struct PenCase {
  const char* name;
  int picture;
  int side;
};

void PrintTo(const PenCase& c, std::ostream* os) { *os << c.name << " (" << c.picture << " px)"; }

const PenCase kPenCases[] = {
    {"Picture512", 512, 34},
    {"Picture1024", 1024, 68},
};

class ErasurePenTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(ErasurePenTest, ThePenScalesWithThePictureAndAPaymentIsAHundredStampsOfItsSolidCore) {
  const PenCase& c = GetParam();
  const auto pen = engine::gfx::image::DecodeFile(std::string(GLIMPSE_SOURCE_DIR) + "/assets/Resources/ui/pen.png");
  ASSERT_TRUE(pen);
  ASSERT_EQ(pen->Width(), 64);
  const auto eraser = erasure::ScalePen(*pen, c.picture, c.picture);
  ASSERT_EQ(eraser->Width(), c.side);
  ASSERT_EQ(eraser->Height(), c.side);
  EXPECT_EQ(pen->Width(), 64) << "the shared pen itself was resized";

  const int solid = erasure::CountFullyOpaque(eraser->RawPixels());
  EXPECT_EQ(erasure::PixelsToPay(eraser->RawPixels()), 100 * solid);
  // The core's radius is half the pen's, so a quarter of its side: 34 gives 8.5 and about 227
  // pixels, which accepts counts from 171 to 283. The margin allows for a disc made of whole
  // pixels.
  const double core = std::numbers::pi * (c.side / 4.0) * (c.side / 4.0);
  EXPECT_GT(solid, 0.75 * core);
  EXPECT_LT(solid, 1.25 * core);
}

// The case name becomes the last part of the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, ErasurePenTest, ::testing::ValuesIn(kPenCases),
                         [](const ::testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

TEST(ErasurePen, NoSizeOrPriceFallsToZero) {
  // A tiny picture still gets a one-pixel pen, and a pen without a solid pixel still has a price,
  // so the payment arithmetic never divides by zero.
  auto soft = Texture::CreateFilled(64, 64, kHalf);
  const auto eraser = erasure::ScalePen(*soft, 8, 8);
  EXPECT_EQ(eraser->Width(), 1);
  EXPECT_EQ(eraser->Height(), 1);
  EXPECT_EQ(erasure::PixelsToPay(eraser->RawPixels()), 1);
  // 1 / 10 would round to 0, so the result is held at 1 or more.
  EXPECT_EQ(erasure::PixelsForHusk(1, 10), 1);
  // Three effects a payment, rounded half to even.
  EXPECT_EQ(erasure::PixelsForHusk(300, 3), 100);
  // 62.5 goes down to the even 62, and 67.5 below goes up to the even 68; rounding halves up would
  // give 63 here.
  EXPECT_EQ(erasure::PixelsForHusk(250, 4), 62);
  EXPECT_EQ(erasure::PixelsForHusk(270, 4), 68);
}

struct FractionsCase {
  const char* name;
  float frequency;
  std::vector<float> fractions;
};

void PrintTo(const FractionsCase& c, std::ostream* os) { *os << c.name; }

// 0.15 stops at 0.9 because one more step would reach 1.05, past the segment's end, while 0.25 and
// 0.5 land on 1 and stamp the end too.
const FractionsCase kFractionCases[] = {
    {"Default", 0.15f, {0, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f}},
    {"Quarters", 0.25f, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"Coarsest", 0.5f, {0, 0.5f, 1}},
};

class StampFractionsTest : public ::testing::TestWithParam<FractionsCase> {};

TEST_P(StampFractionsTest, ASegmentIsStampedFromItsStartAtEveryStepUpToItsEnd) {
  const FractionsCase& c = GetParam();
  const std::vector<float> fractions = erasure::StampFractions(c.frequency);
  ASSERT_EQ(fractions.size(), c.fractions.size());
  for (size_t i = 0; i < fractions.size(); ++i) EXPECT_NEAR(fractions[i], c.fractions[i], 1e-5f) << i;
}

INSTANTIATE_TEST_SUITE_P(Frequencies, StampFractionsTest, ::testing::ValuesIn(kFractionCases),
                         [](const ::testing::TestParamInfo<FractionsCase>& info) { return std::string(info.param.name); });

// A 4 × 4 pen: solid 2 × 2 core, half-transparent rim.
std::vector<Color32> RimmedPen() {
  // Rows are four pixels long, so the core fills indices 5, 6, 9 and 10 and the other twelve stay
  // at alpha 128.
  std::vector<Color32> pen(16, kHalf);
  for (int y = 1; y <= 2; ++y) {
    for (int x = 1; x <= 2; ++x) pen[static_cast<size_t>(y * 4 + x)] = kSolid;
  }
  return pen;
}

int Uncovered(const Texture& mask) { return erasure::CountFullyOpaque(mask.RawPixels()); }

TEST(StampPen, UncoversTheSolidCoreAndLaysTheRimWithIt) {
  auto mask = Texture::CreateFilled(16, 16, kClear);
  std::vector<Color32> area;
  // With the pen put at (5, 6), its first core pixel lands on (6, 7) and its rim corner on (5, 6),
  // while (4, 6) lies just outside the block.
  const auto stamp = erasure::StampPen(*mask, RimmedPen(), 4, 4, 5, 6, area);
  EXPECT_EQ(stamp.uncovered, 4);
  EXPECT_EQ(stamp.written, (PixelBlock{5, 6, 4, 4}));
  EXPECT_EQ(mask->GetPixel(6, 7), kSolid);
  EXPECT_EQ(mask->GetPixel(5, 6), kHalf);
  EXPECT_EQ(mask->GetPixel(4, 6), kClear);
  EXPECT_EQ(Uncovered(*mask), 4);
}

TEST(StampPen, AStampThatUncoversNothingWritesNothing) {
  auto mask = Texture::CreateFilled(16, 16, kClear);
  std::vector<Color32> area;
  // Only partial alpha: the film stays as it was.
  const std::vector<Color32> soft(16, kHalf);
  auto stamp = erasure::StampPen(*mask, soft, 4, 4, 2, 2, area);
  EXPECT_EQ(stamp.uncovered, 0);
  EXPECT_TRUE(stamp.written.Empty());
  EXPECT_EQ(mask->GetPixel(3, 3), kClear);

  // The same spot again: nothing new to uncover, so not even the rim moves.
  ASSERT_EQ(erasure::StampPen(*mask, RimmedPen(), 4, 4, 2, 2, area).uncovered, 4);
  // Alpha 20 is below the rim's 128, so a rim written here would raise it. Its survival shows that
  // the whole stamp is skipped when the core uncovers nothing.
  mask->SetPixel(2, 2, {255, 255, 255, 20});
  stamp = erasure::StampPen(*mask, RimmedPen(), 4, 4, 2, 2, area);
  EXPECT_EQ(stamp.uncovered, 0);
  EXPECT_TRUE(stamp.written.Empty());
  EXPECT_EQ(mask->GetPixel(2, 2), (Color32{255, 255, 255, 20}));
}

TEST(StampPen, KeepsUncoveredAndMoreVisiblePixels) {
  auto mask = Texture::CreateFilled(8, 8, kClear);
  const Color32 visible{9, 9, 9, 200};
  const Color32 uncovered{7, 7, 7, 255};
  mask->SetPixel(0, 0, visible);
  mask->SetPixel(1, 1, uncovered);
  std::vector<Color32> area;
  // The pen's corner, alpha 128, falls on the pixel of alpha 200, and one core pixel falls on the
  // pixel already at 255, which leaves 4 - 1 = 3 newly uncovered.
  const auto stamp = erasure::StampPen(*mask, RimmedPen(), 4, 4, 0, 0, area);
  EXPECT_EQ(stamp.uncovered, 3) << "an uncovered pixel counts once";
  EXPECT_EQ(mask->GetPixel(0, 0), visible) << "the rim lowered a more visible pixel";
  EXPECT_EQ(mask->GetPixel(1, 1), uncovered);
  EXPECT_EQ(mask->GetPixel(2, 2), kSolid);
}

struct EdgeCase {
  const char* name;
  int x, y;
  PixelBlock written;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name << " (" << c.x << ", " << c.y << ")"; }

// The start is held between 0 and 16 - 4 = 12 on each axis: 14, 15 and 16 become 12, -3 and -1
// become 0. The block keeps its full size, so all four core pixels still count.
const EdgeCase kEdgeCases[] = {
    {"Inside", 3, 4, {3, 4, 4, 4}},
    {"PastTheRight", 14, 4, {12, 4, 4, 4}},
    {"PastTheTop", 3, 15, {3, 12, 4, 4}},
    {"PastTheCorner", 16, 16, {12, 12, 4, 4}},
    {"BelowTheBottomLeft", -3, -1, {0, 0, 4, 4}},
};

class StampEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(StampEdgeTest, AStampPastAnEdgeIsMovedBackToEndThere) {
  const EdgeCase& c = GetParam();
  auto mask = Texture::CreateFilled(16, 16, kClear);
  std::vector<Color32> area;
  const auto stamp = erasure::StampPen(*mask, RimmedPen(), 4, 4, c.x, c.y, area);
  EXPECT_EQ(stamp.written, c.written);
  EXPECT_EQ(stamp.uncovered, 4);
  EXPECT_EQ(mask->GetPixel(c.written.x + 1, c.written.y + 1), kSolid);
}

INSTANTIATE_TEST_SUITE_P(Positions, StampEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(HideFilmUnder, TheFilmShowsExactlyWhereThePictureDoesNotInTheBlock) {
  auto mask = Texture::CreateFilled(4, 4, kClear);
  mask->SetPixel(1, 1, kSolid);
  mask->SetPixel(2, 1, kHalf);
  mask->SetPixel(3, 3, kSolid);
  auto film = Texture::CreateFilled(4, 4, {0, 0, 0, 77});
  // The block covers x 1 to 2 and y 0 to 1. Pixel (3, 3) is solid in the mask, so its film would
  // drop to 0 if the block were ignored.
  erasure::HideFilmUnder(*mask, *film, {1, 0, 2, 2});
  // Film alpha becomes 255 minus mask alpha: 255 gives 0, 128 gives 127 and 0 gives 255.
  EXPECT_EQ(film->GetPixel(1, 1).a, 0);
  EXPECT_EQ(film->GetPixel(2, 1).a, 127);
  EXPECT_EQ(film->GetPixel(1, 0).a, 255);
  EXPECT_EQ(film->GetPixel(3, 3).a, 77) << "a pixel outside the block changed";
  EXPECT_EQ(film->GetPixel(0, 1).a, 77) << "a pixel outside the block changed";
}

TEST(StampPen, APenLargerThanTheMaskIsCutToIt) {
  auto mask = Texture::CreateFilled(3, 2, kClear);
  std::vector<Color32> area;
  // With no room to move, the pen loses its last column and its last two rows. Of the core only
  // row 1 remains, at x 1 and 2, hence two uncovered pixels.
  const auto stamp = erasure::StampPen(*mask, RimmedPen(), 4, 4, 0, 0, area);
  EXPECT_EQ(stamp.written, (PixelBlock{0, 0, 3, 2}));
  EXPECT_EQ(stamp.uncovered, 2);
  EXPECT_EQ(mask->GetPixel(1, 1), kSolid);
  EXPECT_EQ(mask->GetPixel(2, 1), kSolid);
}

}  // namespace
