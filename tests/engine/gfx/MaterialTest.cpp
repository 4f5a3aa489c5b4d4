#include "engine/gfx/Material.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace engine::gfx {
namespace {

using testing::Numbered;

TEST(Material, PixelationPaintsEachCellWithItsCentre) {
  const auto picture = Numbered(4, 4);
  Material material("pixel");
  material.SetPixelCells(2, 2);
  const auto output = material.Apply(picture);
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
  const int expectedColumn[6] = {0, 0, 2, 3, 3, 5};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(output->GetPixel(x, y), picture->GetPixel(expectedColumn[x], y));
  }
}

TEST(Material, GridsOutsideThePictureLeaveItSharp) {
  const auto picture = Numbered(4, 4);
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
  EXPECT_EQ(output->GetPixel(2, 1), (Color32{10, 20, 30, 100}));
  EXPECT_EQ(output->GetPixel(0, 0).a, 0);
  EXPECT_EQ(output->GetPixel(0, 0).r, 10);

  // Scratching the mask shows nothing until the mask is uploaded, and repeated frames do no work.
  const auto version = output->Version();
  mask->SetPixel(0, 0, {0, 0, 0, 255});
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0).a, 0);
  EXPECT_EQ(material.Apply(picture)->Version(), version);
  mask->Upload();
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0).a, 200);
  EXPECT_GT(material.Apply(picture)->Version(), version);
}

TEST(Material, SmallerMaskIsStretchedOverThePicture) {
  const auto picture = Texture::CreateFilled(8, 8, {255, 255, 255, 255});
  const auto mask = Texture::CreateFilled(2, 2, {0, 0, 0, 0});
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
  EXPECT_EQ(material.Apply(second)->GetPixel(0, 0), (Color32{0, 0, 255, 255}));

  const auto picture = Numbered(4, 4);
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0), picture->GetPixel(1, 1));
  material.SetPixelCells(1, 1);
  EXPECT_EQ(material.Apply(picture)->GetPixel(0, 0), picture->GetPixel(2, 2));
}

}  // namespace
}  // namespace engine::gfx
