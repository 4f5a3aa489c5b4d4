#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/gfx/Texture.h"

// The brush of the erasure mode, apart from the scene: how the pen is sized for a picture, where
// along a drag it is stamped and what one stamp does to the mask.
namespace game::erasure {

// Nearest integer, halves to the even one.
int RoundHalfEven(float value);

// The pen is drawn for a 960-pixel picture: a copy scaled bilinearly to
// truncate(pen side / (960 / picture side)) on each axis, never below one pixel.
std::shared_ptr<engine::gfx::Texture> ScalePen(const engine::gfx::Texture& pen, int imageWidth, int imageHeight);

// Pixels whose alpha is exactly full.
int CountFullyOpaque(std::span<const engine::gfx::Color32> pixels);

// Uncovered pixels per payment: a hundred stamps' worth of the brush's fully opaque pixels. At
// least one, so a brush without a solid pixel cannot divide by zero.
int PixelsToPay(std::span<const engine::gfx::Color32> pencil);
// Uncovered pixels per flying flake effect, `frequency` effects per payment; at least one.
int PixelsForHusk(int pixelsToPay, float frequency);

// Where along a drag segment the brush is stamped, as fractions from its start: 0, then
// `frequency` apart (accumulated in single precision) while at most 1. `frequency` is above 0.
std::vector<float> StampFractions(float frequency);

struct StampResult {
  engine::gfx::PixelBlock written;  // empty when the stamp changed nothing
  int uncovered = 0;  // pixels the stamp made fully visible
};

// Stamps `pen` (penWidth × penHeight, rows from the bottom) into `mask` with its bottom-left
// corner at (x, y); a stamp reaching past the right or top edge is moved back to end there (and
// one past the left or bottom edge to start there). Fully visible mask pixels stay; any other
// takes the pen pixel where the pen's alpha is higher. The block is written back only when the
// stamp made at least one pixel fully visible, so a stamp that only raises partial alpha leaves
// the mask as it was. `area` is scratch space kept between stamps.
StampResult StampPen(engine::gfx::Texture& mask, std::span<const engine::gfx::Color32> pen, int penWidth, int penHeight,
                     int x, int y, std::vector<engine::gfx::Color32>& area);

// The film is drawn behind the picture and hidden where the picture shows, so that the clear parts
// of a picture show the card behind it once scratched, not the film: the film's alpha in `block`
// becomes the opposite of the mask's. Both textures have the same size.
void HideFilmUnder(const engine::gfx::Texture& mask, engine::gfx::Texture& filmMask, const engine::gfx::PixelBlock& block);

}  // namespace game::erasure
