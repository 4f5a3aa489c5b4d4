#pragma once

#include "engine/gfx/Texture.h"

#include <span>
#include <vector>

namespace engine::gfx {

// Linear filtering mixes a texel with its neighbours' colour even where they are fully transparent,
// so a hard edge next to transparent black turns dark. Each transparent texel takes the colour of an
// opaque neighbour (still transparent), and edges fade out in their own colour. Returns the pixels of
// `block` only, row by row from its bottom, reading neighbours from the whole picture.
std::vector<Color32> WithEdgeColorBled(std::span<const Color32> pixels, int width, int height, const PixelBlock& block);

}  // namespace engine::gfx
