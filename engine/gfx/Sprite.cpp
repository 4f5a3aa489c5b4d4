#include "engine/gfx/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::gfx {

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot) {
  Sprite sprite;
  if (texture) {
    sprite.rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  }
  sprite.texture = std::move(texture);
  sprite.pivot = pivot;
  return sprite;
}

namespace {

// Every pixel the source span [from, to) can sample, clamped to the texture.
std::pair<int, int> PixelSpan(float from, float to, int size) {
  return {std::clamp(static_cast<int>(std::floor(from)), 0, size), std::clamp(static_cast<int>(std::ceil(to)), 0, size)};
}

bool AnyVisible(const Texture& texture, std::pair<int, int> columns, std::pair<int, int> rows) {
  const auto pixels = texture.RawPixels();
  for (int y = rows.first; y < rows.second; ++y) {
    const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(y) * texture.Width();
    if (std::any_of(start + columns.first, start + columns.second, [](const Color32& p) { return p.a != 0; })) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool Sprite::SliceVisible(int column, int row) const {
  if (!texture) return true;
  if (slices_.texture != texture.get() || slices_.version != texture->Version() || !(slices_.rect == rect) ||
      slices_.border != border) {
    const float edgesX[4] = {rect.x, rect.x + border.left, rect.x + rect.width - border.right, rect.x + rect.width};
    const float edgesY[4] = {rect.y, rect.y + border.bottom, rect.y + rect.height - border.top, rect.y + rect.height};
    slices_ = {texture.get(), texture->Version(), rect, border, 0};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (AnyVisible(*texture, PixelSpan(edgesX[i], edgesX[i + 1], texture->Width()),
                       PixelSpan(edgesY[j], edgesY[j + 1], texture->Height()))) {
          slices_.visible |= static_cast<std::uint16_t>(1u << (i + 3 * j));
        }
      }
    }
  }
  return (slices_.visible >> (column + 3 * row)) & 1u;
}

}  // namespace engine::gfx
