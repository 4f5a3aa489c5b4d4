#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

#include <cstdint>

namespace engine::gfx {

// 32-bit ARGB pixels, rows from the top, and the box of them that may be drawn.
struct ArgbPixels {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels from one row to the next
  int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // right and bottom exclusive
};

// Draws a turned quad (any parallelogram) straight into the pixels, blended over them: each pixel
// whose centre lies inside takes its nearest texel, tinted, as SDL's own triangles do, so pieces
// that share an edge tile without a seam. Only each row's span inside the quad is visited, where a
// software renderer's triangle path tests every pixel of the bounding box through a general
// blitter: a full-screen turned picture cost tens of milliseconds. Texture null: a solid quad of `tint`.
void DrawTurnedQuad(const ArgbPixels& target, const Texture* texture, const Rect& source, const Quad& corners,
                    Color tint);

}  // namespace engine::gfx
