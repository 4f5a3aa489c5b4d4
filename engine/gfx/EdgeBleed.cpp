/*
 * Copies a block out of a picture, then recolours its fully transparent texels from a neighbour in
 * a second pass.
 */
#include "engine/gfx/EdgeBleed.h"

namespace engine::gfx {

std::vector<Color32> WithEdgeColorBled(std::span<const Color32> pixels, int width, int height, const PixelBlock& block) {
  // Reads the source, not the copy being edited, so colour spreads by one texel only and does not
  // depend on how the picture is cut into blocks.
  const auto at = [&](int x, int y) -> const Color32& { return pixels[static_cast<std::size_t>(y) * width + x]; };
  // Rows are copied whole first: most pixels of a picture are opaque and stay as they are.
  std::vector<Color32> bled;
  bled.reserve(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height));
  for (int y = block.y; y < block.y + block.height; ++y) {
    const Color32* row = &at(block.x, y);
    bled.insert(bled.end(), row, row + block.width);
  }
  for (int y = block.y; y < block.y + block.height; ++y) {
    Color32* outRow = bled.data() + static_cast<std::size_t>(y - block.y) * block.width;
    for (int x = block.x; x < block.x + block.width; ++x) {
      Color32& out = outRow[x - block.x];
      if (out.a != 0) continue;
      // The first neighbour in this order that lies inside the picture and has any alpha wins;
      // nothing is averaged and diagonals do not count.
      const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : neighbours) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height || at(n[0], n[1]).a == 0) continue;
        const Color32& source = at(n[0], n[1]);
        out = {source.r, source.g, source.b, 0};
        break;
      }
    }
  }
  return bled;
}

}  // namespace engine::gfx
