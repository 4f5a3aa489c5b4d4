/*
 * Exercises the CPU-side pixel store and the version history that lets copies of a texture catch
 * up. Pixel writes change the stored data alone; Upload publishes them as a new version,
 * optionally naming the block that changed. ChangedSince then takes the version a copy last saw
 * and answers with the area to refresh, or with no value when the whole texture must be taken.
 * IsOpaque is checked against the same sequence of uploads. The remaining tests cover block
 * layout, bounds, readability and resizing.
 */
#include "engine/gfx/Texture.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace engine::gfx {
namespace {

using testing::Numbered;

TEST(Texture, BlocksGoRowByRowFromTheBottom) {
  auto texture = Numbered(4, 3);
  const std::vector<Color32> block = texture->GetPixels(1, 1, 2, 2);
  ASSERT_EQ(block.size(), 4u);
  EXPECT_EQ(block[0], texture->GetPixel(1, 1));
  EXPECT_EQ(block[1], texture->GetPixel(2, 1));
  EXPECT_EQ(block[2], texture->GetPixel(1, 2));
  EXPECT_EQ(block[3], texture->GetPixel(2, 2));
  // The flat index is y * width + x, so (2, 1) in a texture 4 wide is element 6.
  EXPECT_EQ(texture->Pixels()[1 * 4 + 2], texture->GetPixel(2, 1));

  const std::vector<Color32> red(4, Color32{255, 0, 0, 255});
  // The block covers columns 2 to 3 and rows 0 to 1. (3, 1) is its far corner, while (1, 1) and
  // (3, 2) are neighbours just outside it.
  texture->SetPixels(2, 0, 2, 2, red);
  EXPECT_EQ(texture->GetPixel(3, 1), (Color32{255, 0, 0, 255}));
  EXPECT_NE(texture->GetPixel(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_NE(texture->GetPixel(3, 2), (Color32{255, 0, 0, 255}));
}

TEST(Texture, SinglePixelsClampReadsAndIgnoreWritesOutside) {
  auto texture = Numbered(3, 3);
  // Each axis clamps on its own: x -5 becomes 0 and y 7 becomes 2.
  EXPECT_EQ(texture->GetPixel(-5, 7), texture->GetPixel(0, 2));
  const std::vector<Color32> before(texture->RawPixels().begin(), texture->RawPixels().end());
  // In a texture 3 wide, an unchecked x of 3 would land on (0, 1) through the flat index, which is
  // why the whole pixel array is compared afterwards.
  texture->SetPixel(3, 0, {1, 2, 3, 4});
  texture->SetPixel(0, -1, {1, 2, 3, 4});
  EXPECT_TRUE(std::equal(before.begin(), before.end(), texture->RawPixels().begin()));
}

TEST(Texture, BadBlocksAndUnreadableTexturesThrow) {
  auto texture = Numbered(4, 4);
  // Columns 3 and 4 are asked for, but the last one is 3. Blocks throw where single reads would
  // clamp.
  EXPECT_THROW(texture->GetPixels(3, 0, 2, 1), TextureAccessError);
  EXPECT_THROW(texture->GetPixels(-1, 0, 1, 1), TextureAccessError);
  const std::vector<Color32> three(3);
  // A 2 by 2 block needs four colours, so three are refused.
  EXPECT_THROW(texture->SetPixels(0, 0, 2, 2, three), TextureAccessError);

  texture->SetReadable(false);
  EXPECT_THROW(texture->GetPixel(0, 0), TextureAccessError);
  EXPECT_THROW(texture->GetPixels(0, 0, 1, 1), TextureAccessError);
  EXPECT_THROW(texture->Pixels(), TextureAccessError);
  // Copies are readable: the pixels live on the CPU side.
  EXPECT_EQ(texture->Clone()->GetPixel(2, 3), Numbered(4, 4)->GetPixel(2, 3));
}

TEST(Texture, UploadBumpsTheVersion) {
  auto texture = Texture::Create(2, 2);
  const auto version = texture->Version();
  texture->SetPixel(0, 0, {9, 9, 9, 9});
  // Writing alone leaves the version as it was, so a copy that compares versions sees no change
  // until Upload.
  EXPECT_EQ(texture->Version(), version);
  texture->Upload();
  EXPECT_GT(texture->Version(), version);
}

TEST(Texture, ResizeScalesAGradientBilinearly) {
  // Red rises by 15 per column: 0, 15, ..., 255 over 18 columns; green marks the rows.
  auto texture = Texture::Create(18, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 18; ++x) texture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 85), 0, 255});
  }
  // These sizes are 2 * 18 - 1 and 2 * 4 - 1, which makes the step between new samples exactly
  // half an old pixel: 17 / 34 and 3 / 6.
  texture->Resize(35, 7);
  ASSERT_EQ(texture->Width(), 35);
  ASSERT_EQ(texture->Height(), 7);
  // Corners stay put, and each new column falls halfway between old ones.
  for (int x = 0; x < 35; ++x) EXPECT_NEAR(texture->GetPixel(x, 0).r, x * 7.5, 0.51) << "column " << x;
  for (int y = 0; y < 7; ++y) EXPECT_NEAR(texture->GetPixel(5, y).g, y * 42.5, 0.51) << "row " << y;
  EXPECT_EQ(texture->GetPixel(34, 6), (Color32{255, 255, 0, 255}));

  texture->Resize(1, 1);
  // A single pixel has to stand for the middle of the gradient, (0 + 255) / 2, and not for one of
  // its corners.
  EXPECT_NEAR(texture->GetPixel(0, 0).r, 127.5, 1.0);
}

TEST(Texture, ResizeToTheSameSizeKeepsPixels) {
  auto texture = Numbered(5, 4);
  const auto original = Numbered(5, 4);
  texture->Resize(5, 4);
  EXPECT_TRUE(std::equal(original->RawPixels().begin(), original->RawPixels().end(), texture->RawPixels().begin()));
}

// One upload of the texture: a block, the whole texture, or new pixels (Reinitialize) sent as a block.
struct Step {
  enum Kind { Block, Whole, NewPixels } kind;
  PixelBlock block;
};

Step BlockStep(int x, int y, int w, int h) { return {Step::Block, {x, y, w, h}}; }
const Step kA = BlockStep(1, 1, 2, 2);
const Step kB = BlockStep(5, 6, 1, 1);
const Step kWholeStep{Step::Whole, {}};
// The block is only one pixel, so a demand for the whole texture in these cases comes from
// Reinitialize and not from the area uploaded.
const Step kNewPixels{Step::NewPixels, {0, 0, 1, 1}};

// What a copy that saw the texture after `seen` of the steps is told changed since.
struct ChangeCase {
  const char* name;
  std::vector<Step> steps;
  // Index into the recorded versions: 0 is the texture as created, n is its state after the nth
  // step.
  std::size_t seen;
  // No value means the copy must take the whole texture, which differs from an empty block.
  std::optional<PixelBlock> expected;  // an empty block: nothing changed
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class TextureChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TextureChanges, AreTheUnionOfTheRememberedBlocks) {
  const ChangeCase& c = GetParam();
  auto texture = Texture::CreateFilled(8, 8, {1, 2, 3, 255});
  // The starting version goes in before the steps run, so there is one more version than there are
  // steps.
  std::vector<std::uint64_t> versions{texture->Version()};
  for (const Step& step : c.steps) {
    if (step.kind == Step::Whole) {
      texture->Upload();
    } else {
      if (step.kind == Step::NewPixels) texture->Reinitialize(8, 8);
      texture->Upload(step.block);
    }
    versions.push_back(texture->Version());
  }
  const std::optional<PixelBlock> changed = texture->ChangedSince(versions.at(c.seen));
  ASSERT_EQ(changed.has_value(), c.expected.has_value());
  // The assertion above has matched both sides, so neither has a value here and the dereferences
  // below are skipped.
  if (!changed) return;
  // Empty blocks are compared by emptiness alone, because their position carries no meaning.
  if (c.expected->Empty()) {
    EXPECT_TRUE(changed->Empty());
  } else {
    EXPECT_EQ(*changed, *c.expected);
  }
}

// Worked values: kA covers columns 1 to 2 and rows 1 to 2, and kB is the pixel (5, 6), so their
// union spans columns 1 to 5 and rows 1 to 6, or {1, 1, 5, 6}. The block {-3, 6, 5, 10} spans
// columns -3 to 1 and rows 6 to 15, which clips to {0, 6, 2, 2}. With nine blocks the oldest is
// forgotten, so a copy from before it needs everything while a recent copy still gets its block.
INSTANTIATE_TEST_SUITE_P(
    History, TextureChanges,
    ::testing::Values(
        ChangeCase{"NothingSinceTheLatest", {kA}, 1, PixelBlock{}},
        ChangeCase{"OneBlock", {kA}, 0, kA.block},
        ChangeCase{"TwoBlocksGiveTheirUnion", {kA, kB}, 0, PixelBlock{1, 1, 5, 6}},
        ChangeCase{"ClippedToTheTexture", {BlockStep(-3, 6, 5, 10)}, 0, PixelBlock{0, 6, 2, 2}},
        ChangeCase{"BlockOutsideIsEmpty", {BlockStep(20, 20, 4, 4)}, 0, PixelBlock{}},
        ChangeCase{"WholeUploadForgetsBlocks", {kA, kWholeStep}, 0, std::nullopt},
        ChangeCase{"BlocksAfterAWholeUpload", {kA, kWholeStep, kB}, 2, kB.block},
        ChangeCase{"OlderCopyGetsTheUnionSinceItsVersion", {kA, kB, BlockStep(3, 0, 1, 1)}, 1, PixelBlock{3, 0, 3, 7}},
        ChangeCase{"OlderCopyBeforeAWholeUploadGetsNothing", {kA, kWholeStep, kB}, 1, std::nullopt},
        ChangeCase{"EightBlocksAreRemembered", {kA, kA, kA, kA, kA, kA, kA, kB}, 0, PixelBlock{1, 1, 5, 6}},
        ChangeCase{"NineBlocksFallBackToTheWhole", {kA, kA, kA, kA, kA, kA, kA, kA, kB}, 0, std::nullopt},
        ChangeCase{"NineBlocksStillServeARecentCopy", {kA, kA, kA, kA, kA, kA, kA, kA, kB}, 8, kB.block},
        ChangeCase{"NewPixelsNeedTheWholeTexture", {kA, kNewPixels}, 1, std::nullopt},
        ChangeCase{"BlocksAfterNewPixels", {kNewPixels, kB}, 1, kB.block}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(Texture, IsOpaqueFollowsEachUploadedVersion) {
  EXPECT_FALSE(Texture::Create(0, 0)->IsOpaque());
  auto texture = Texture::CreateFilled(8, 8, {10, 20, 30, 255});
  EXPECT_TRUE(texture->IsOpaque());

  // A changed block that brings in one translucent pixel makes the whole texture translucent.
  texture->SetPixel(5, 6, {10, 20, 30, 254});
  texture->Upload({4, 4, 4, 4});
  EXPECT_FALSE(texture->IsOpaque());
  // Once that pixel is opaque again, a block elsewhere must not hide it: the whole picture counts.
  texture->SetPixel(5, 6, {10, 20, 30, 255});
  texture->Upload({0, 0, 1, 1});
  EXPECT_TRUE(texture->IsOpaque());
  // Several partial versions at once, one of them translucent.
  texture->SetPixel(1, 1, {0, 0, 0, 0});
  texture->Upload({1, 1, 1, 1});
  // This later block is opaque, so judging by the last upload alone would give the wrong answer.
  texture->Upload({6, 6, 1, 1});
  EXPECT_FALSE(texture->IsOpaque());
  texture->Fill({1, 2, 3, 255});
  texture->Upload();
  EXPECT_TRUE(texture->IsOpaque());
  texture->Reinitialize(4, 4);
  texture->Upload();
  // Reinitialize replaces the opaque fill with pixels that are not opaque until something is drawn
  // into them.
  EXPECT_FALSE(texture->IsOpaque());
}

TEST(Texture, AVersionNotYetMadeNeedsTheWholeTexture) {
  auto texture = Texture::CreateFilled(4, 4, {1, 2, 3, 255});
  texture->Upload({0, 0, 1, 1});
  // The check is for a missing value; an empty block would wrongly tell the copy that it is up to
  // date.
  EXPECT_FALSE(texture->ChangedSince(texture->Version() + 1));
  EXPECT_FALSE(texture->ChangedSince(0)) << "a copy that never uploaded takes the whole texture";
}

}  // namespace
}  // namespace engine::gfx
