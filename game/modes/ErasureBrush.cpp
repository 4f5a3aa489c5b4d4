/*
 * Sizes the pen for a picture and applies it to an alpha mask, where 255 means the picture is
 * fully visible. The scaled pen's solid pixels set the payment and effect steps, StampFractions
 * spaces the stamps along a drag, StampPen writes them into the mask and HideFilmUnder carries the
 * change over to the film. Nothing is stored here between calls; the caller keeps the textures and
 * the scratch buffer.
 */
#include "game/modes/ErasureBrush.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/modes/TextureScaler.h"

namespace game::erasure {
namespace {

using engine::gfx::Color32;

constexpr std::uint8_t kOpaque = 255;
// The picture side the pen is drawn for.
constexpr float kPenPictureSide = 960.0f;

// For a pen side of 50 and a picture side of 500, 960 / 500 is 1.92 and 50 / 1.92 is 26.04, cut to
// 26.
int ScaledPenSide(int penSide, int pictureSide) {
  const float side = static_cast<float>(penSide) / (kPenPictureSide / static_cast<float>(pictureSide));
  return std::max(1, static_cast<int>(side));
}

}  // namespace

int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

std::shared_ptr<engine::gfx::Texture> ScalePen(const engine::gfx::Texture& pen, int imageWidth, int imageHeight) {
  auto eraser = engine::gfx::Texture::Create(pen.Width(), pen.Height(), "eraser");
  eraser->SetPixels(0, 0, pen.Width(), pen.Height(), pen.RawPixels());
  TextureScaler::Bilinear(*eraser, ScaledPenSide(pen.Width(), imageWidth), ScaledPenSide(pen.Height(), imageHeight));
  return eraser;
}

int CountFullyOpaque(std::span<const Color32> pixels) {
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](Color32 pixel) { return pixel.a == kOpaque; }));
}

int PixelsToPay(std::span<const Color32> pencil) { return std::max(1, 100 * CountFullyOpaque(pencil)); }

// With 12 solid pixels a payment covers 1200, and 3 effects per payment put one at every 400.
int PixelsForHusk(int pixelsToPay, float frequency) {
  return std::max(1, RoundHalfEven(static_cast<float>(pixelsToPay) / frequency));
}

std::vector<float> StampFractions(float frequency) {
  std::vector<float> fractions;
  // A step of 0.25 gives 0, 0.25, 0.5, 0.75 and 1; a step of 0.15 ends at 0.9, so the end of the
  // drag is not stamped.
  for (float t = 0; t <= 1; t += frequency) fractions.push_back(t);
  return fractions;
}

StampResult StampPen(engine::gfx::Texture& mask, std::span<const Color32> pen, int penWidth, int penHeight, int x, int y,
                     std::vector<Color32>& area) {
  const int maskWidth = mask.Width();
  const int maskHeight = mask.Height();
  // On a mask 100 wide, a 20-wide pen asked for at 95 lands at 80.
  x = std::max(0, std::min(x, maskWidth - penWidth));
  y = std::max(0, std::min(y, maskHeight - penHeight));
  // Only a pen larger than the mask is cut; every other stamp fits whole.
  const int width = std::min(penWidth, maskWidth - x);
  const int height = std::min(penHeight, maskHeight - y);
  if (width <= 0 || height <= 0) return {};

  const std::span<Color32> pixels = mask.Pixels();
  // The stamp is worked out on a copy so that it can be dropped without touching the mask.
  area.resize(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * maskWidth + x;
    std::copy(from, from + width, area.begin() + static_cast<std::ptrdiff_t>(row) * width);
  }

  int uncovered = 0;
  for (int row = 0; row < height; ++row) {
    const Color32* brush = pen.data() + static_cast<std::size_t>(row) * penWidth;
    Color32* under = area.data() + static_cast<std::size_t>(row) * width;
    for (int column = 0; column < width; ++column) {
      if (under[column].a == kOpaque || under[column].a >= brush[column].a) continue;
      under[column] = brush[column];
      // Opaque pixels were skipped above, so a pixel is counted once, when it first becomes fully
      // visible, and is not charged twice.
      if (brush[column].a == kOpaque) ++uncovered;
    }
  }
  if (uncovered == 0) return {};

  for (int row = 0; row < height; ++row) {
    const auto from = area.begin() + static_cast<std::ptrdiff_t>(row) * width;
    std::copy(from, from + width, pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * maskWidth + x);
  }
  return {{x, y, width, height}, uncovered};
}

void HideFilmUnder(const engine::gfx::Texture& mask, engine::gfx::Texture& filmMask, const engine::gfx::PixelBlock& block) {
  const int width = mask.Width();
  const std::span<const Color32> shown = mask.RawPixels();
  const std::span<Color32> film = filmMask.Pixels();
  for (int y = block.y; y < block.y + block.height; ++y) {
    for (int x = block.x; x < block.x + block.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      // A mask alpha of 200 leaves the film 55.
      film[i] = {255, 255, 255, static_cast<std::uint8_t>(kOpaque - shown[i].a)};
    }
  }
}

}  // namespace game::erasure
