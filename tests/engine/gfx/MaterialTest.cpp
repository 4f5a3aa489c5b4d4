/*
 * Runs pictures through a material and checks the result against hand-worked pixels or against a
 * second material that has nothing cached. Pixel cells choose which source pixel is shown, and an
 * alpha mask then scales its alpha. Upload() publishes pixel writes and raises a texture's
 * version, and from these versions Apply() must tell whether to do nothing, redo one block or redo
 * the whole picture. The tests read that choice back through the output's own Version() and
 * ChangedSince().
 */
#include "engine/gfx/Material.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace engine::gfx {
namespace {

using testing::Numbered;

TEST(Material, PixelationPaintsEachCellWithItsCentre) {
  const auto picture = Numbered(4, 4);
  Material material("pixel");
  material.SetPixelCells(2, 2);
  const auto output = material.Apply(picture);
  // A different texture must come back; a material with nothing to do returns its source, as the
  // sharp grids below show.
  ASSERT_NE(output, picture);
  // Cells are 2 × 2 pixels; the sample sits at the cell's centre, pixel (1, 1) or (3, 3) style.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(output->GetPixel(x, y), picture->GetPixel(x < 2 ? 1 : 3, y < 2 ? 1 : 3)) << x << ", " << y;
    }
  }
}

TEST(Material, UnevenCellsAndSeparateAxes) {
  const auto picture = Numbered(6, 3);
  Material material;
  material.SetPixelCells(4, 0);  // 6 columns in 4 cells; rows stay sharp
  const auto output = material.Apply(picture);
  // Cells are 1.5 columns wide. A column's cell is floor(x * 4 / 6) and its sample floor((cell +
  // 0.5) * 1.5): column 4 falls in cell 2, whose centre 3.75 lies in column 3.
  const int expectedColumn[6] = {0, 0, 2, 3, 3, 5};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(output->GetPixel(x, y), picture->GetPixel(expectedColumn[x], y));
  }
}

TEST(Material, GridsOutsideThePictureLeaveItSharp) {
  const auto picture = Numbered(4, 4);
  // Zero and negative counts switch the cells off, and a grid as fine as the picture or finer has
  // nothing to merge. The comparison is of pointers: the source itself comes back, not a copy.
  for (const int grid : {0, -3, 4, 50}) {
    Material material;
    material.SetPixelCells(grid, grid);
    EXPECT_EQ(material.Apply(picture), picture) << grid;
  }
}

TEST(Material, MaskMultipliesAlphaAndIsReadOnlyAfterUpload) {
  const auto picture = Texture::CreateFilled(4, 2, {10, 20, 30, 200});
  const auto mask = Texture::CreateFilled(4, 2, {0, 0, 0, 0});
  mask->SetPixel(1, 0, {0, 0, 0, 255});
  mask->SetPixel(2, 1, {0, 0, 0, 128});
  mask->Upload();

  Material material("mask");
  material.SetAlphaMask(mask);
  const auto output = material.Apply(picture);
  EXPECT_EQ(output->GetPixel(1, 0), (Color32{10, 20, 30, 200}));
  // 200 * 128 / 255 is about 100.4, so 100. Only alpha is scaled; the colour stays even where
  // alpha reaches 0.
  EXPECT_EQ(output->GetPixel(2, 1), (Color32{10, 20, 30, 100}));
  EXPECT_EQ(output->GetPixel(0, 0).a, 0);
  EXPECT_EQ(output->GetPixel(0, 0).r, 10);

  // Scratching the mask shows nothing until the mask is uploaded, and repeated frames do no work.
  const auto version = output->Version();
  mask->SetPixel(0, 0, {0, 0, 0, 255});
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0).a, 0);
  // An unchanged version tells a renderer that it has nothing to upload again.
  EXPECT_EQ(material.Apply(picture)->Version(), version);
  mask->Upload();
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0).a, 200);
  EXPECT_GT(material.Apply(picture)->Version(), version);
}

TEST(Material, SmallerMaskIsStretchedOverThePicture) {
  const auto picture = Texture::CreateFilled(8, 8, {255, 255, 255, 255});
  const auto mask = Texture::CreateFilled(2, 2, {0, 0, 0, 0});
  // Each mask pixel covers 4 x 4 picture pixels, and y counts from the bottom, so (1, 1) governs
  // columns and rows 4 to 7.
  mask->SetPixel(1, 1, {0, 0, 0, 255});  // the top-right quarter shows
  mask->Upload();
  Material material;
  material.SetAlphaMask(mask);
  const auto output = material.Apply(picture);
  EXPECT_EQ(output->GetPixel(7, 7).a, 255);
  EXPECT_EQ(output->GetPixel(0, 0).a, 0);
  EXPECT_EQ(output->GetPixel(7, 0).a, 0);
}

TEST(Material, NewSourceOrParameterRecomputes) {
  Material material;
  material.SetPixelCells(2, 2);
  const auto first = Texture::CreateFilled(4, 4, {255, 0, 0, 255});
  const auto second = Texture::CreateFilled(4, 4, {0, 0, 255, 255});
  EXPECT_EQ(material.Apply(first)->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  // The parameters are the same as before, so only the change of source can trigger this
  // recompute.
  EXPECT_EQ(material.Apply(second)->GetPixel(0, 0), (Color32{0, 0, 255, 255}));

  const auto picture = Numbered(4, 4);
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0), picture->GetPixel(1, 1));
  material.SetPixelCells(1, 1);
  // One cell spans all four columns, and its centre, 0.5 * 4 = 2, is pixel (2, 2).
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0), picture->GetPixel(2, 2));
}

// Each pixel takes one 32-bit draw, split into four bytes. The caller's generator moves on, so
// successive calls give different pictures, yet a fixed seed repeats them from run to run.
std::shared_ptr<Texture> Noise(int width, int height, std::mt19937& random) {
  auto texture = Texture::Create(width, height, "noise");
  for (Color32& pixel : texture->Pixels()) {
    const auto value = random();
    pixel = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  }
  texture->Upload();
  return texture;
}

// The size checks must come first, since std::equal is given no end for b's pixels.
bool SamePixels(const Texture& a, const Texture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.RawPixels().begin(), a.RawPixels().end(), b.RawPixels().begin());
}

struct MaskStampCase {
  const char* name;
  int cellsAcross;
  int cellsDown;
  int maskWidth;  // the picture is 37 × 29
  int maskHeight;
  bool patchesBlocks;  // a mask of the picture's size lets the material recompute the stamped block only
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const MaskStampCase& c, std::ostream* out) { *out << c.name; }

class MaskStamps : public ::testing::TestWithParam<MaskStampCase> {};

// Stamps random blocks into the mask, now and then with a source or cell change in the same frame,
// and compares every frame with a material that computes the picture from scratch.
TEST_P(MaskStamps, GiveTheSamePictureAsAWholeRecompute) {
  const MaskStampCase& c = GetParam();
  std::mt19937 random(7);
  const auto picture = Noise(37, 29, random);
  const auto mask = Noise(c.maskWidth, c.maskHeight, random);
  Material material;
  material.SetPixelCells(c.cellsAcross, c.cellsDown);
  material.SetAlphaMask(mask);
  std::uint64_t outputVersion = material.Apply(picture)->Version();

  for (int frame = 0; frame < 24; ++frame) {
    // Frames 3, 10 and 17 change the source, and frames 4, 9, 14 and 19 stamp twice, so the two
    // never meet in 24 frames.
    const bool sourceChanges = frame % 7 == 3;
    const int stamps = frame % 5 == 4 ? 2 : 1;
    for (int s = 0; s < stamps; ++s) {
      const int w = 1 + static_cast<int>(random() % 9);
      const int h = 1 + static_cast<int>(random() % 9);
      // Some stamps hang over the edge: the mask clips them.
      const int x = static_cast<int>(random() % (c.maskWidth + 4)) - 4;
      // The start runs from -4 to the last row or column. A block one pixel wide at -4 lies wholly
      // outside, which yields the empty stamp handled below.
      const int y = static_cast<int>(random() % (c.maskHeight + 4)) - 4;
      for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) mask->SetPixel(px, py, {0, 0, 0, static_cast<std::uint8_t>(random())});
      }
      mask->Upload({x, y, w, h});
    }
    // Going back by the number of stamps reaches the version before this frame only because each
    // Upload(block) raises it by exactly one, even for a block clipped to nothing.
    const std::optional<PixelBlock> stamped = mask->ChangedSince(mask->Version() - stamps);
    if (sourceChanges) {
      picture->SetPixel(frame, frame, {9, 9, 9, 99});
      picture->Upload();
    }

    const auto output = material.Apply(picture);
    // A new material has no earlier output to patch, so its Apply() must compute every pixel and
    // serves as the reference.
    Material fresh;
    fresh.SetPixelCells(c.cellsAcross, c.cellsDown);
    fresh.SetAlphaMask(mask);
    ASSERT_TRUE(SamePixels(*output, *fresh.Apply(picture))) << "frame " << frame;

    // An empty optional means that the change cannot be narrowed to a block, so everything counts
    // as changed; an optional holding an empty block means that nothing changed.
    const std::optional<PixelBlock> patched = output->ChangedSince(outputVersion);
    if (c.patchesBlocks && !sourceChanges) {
      ASSERT_TRUE(stamped);
      if (stamped->Empty()) {
        EXPECT_EQ(output->Version(), outputVersion) << "frame " << frame << ": nothing to redo";
      } else {
        // This holds with pixel cells on as well, so the mask must act per pixel. Were it sampled
        // once per cell, a stamp on a cell's centre would alter pixels outside the block.
        EXPECT_EQ(patched, stamped) << "frame " << frame;
      }
    } else {
      EXPECT_FALSE(patched) << "frame " << frame << " must recompute the whole picture";
    }
    // The next frame's ChangedSince() must start here, or it would include this frame's changes
    // too.
    outputVersion = output->Version();
  }
}

// The last argument turns each name into a test suffix, so names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Material, MaskStamps,
    ::testing::Values(MaskStampCase{"Sharp", 0, 0, 37, 29, true}, MaskStampCase{"PixelCells", 6, 5, 37, 29, true},
                      MaskStampCase{"CellsOnOneAxis", 0, 11, 37, 29, true},
                      MaskStampCase{"StretchedMask", 6, 5, 13, 11, false}),
    [](const ::testing::TestParamInfo<MaskStampCase>& info) { return std::string(info.param.name); });

TEST(Material, ParameterChangeAfterAStampRecomputesTheWholePicture) {
  std::mt19937 random(3);
  const auto picture = Noise(16, 16, random);
  const auto mask = Noise(16, 16, random);
  Material material;
  material.SetAlphaMask(mask);
  const std::uint64_t version = material.Apply(picture)->Version();
  // No pixel is written; the upload merely marks a 3 x 3 block as changed. The new cells alter
  // pixels outside it, so patching that block alone would leave old pixels behind.
  mask->Upload({2, 2, 3, 3});
  material.SetPixelCells(4, 4);
  const auto output = material.Apply(picture);
  EXPECT_FALSE(output->ChangedSince(version));
  Material fresh;
  fresh.SetPixelCells(4, 4);
  fresh.SetAlphaMask(mask);
  EXPECT_TRUE(SamePixels(*output, *fresh.Apply(picture)));
}

}  // namespace
}  // namespace engine::gfx
