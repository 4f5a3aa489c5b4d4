/*
 * Works out what each of a sprite's nine slices holds: something visible, or one opaque colour
 * throughout. The two slice queries go through Slices, which scans the texture's pixels once and
 * keeps the answer until the texture, its version, the rect or the border changes. That cache is
 * written from const methods without locking, so one sprite must not be queried from two threads
 * at once.
 */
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
  // Rounded outwards, so slices may share a pixel: an edge at 2.5 puts column 2 in both the piece
  // ending there and the one starting there.
  return {ClampToInt(std::floor(from), 0, size), ClampToInt(std::ceil(to), 0, size)};
}

struct PieceContents {
  bool visible = false;
  bool solid = false;  // every pixel one opaque colour
  Color32 color{};
};

PieceContents ReadPiece(const Texture& texture, std::pair<int, int> columns, std::pair<int, int> rows) {
  // A piece with no pixels, such as the side of a zero-width border, is neither visible nor solid.
  if (columns.first >= columns.second || rows.first >= rows.second) return {};
  const auto pixels = texture.RawPixels();
  PieceContents contents;
  contents.color = pixels[static_cast<std::size_t>(rows.first) * texture.Width() + columns.first];
  // The first pixel sets the colour the others must match; unless it is fully opaque, the piece
  // cannot be solid.
  contents.solid = contents.color.a == 255;
  for (int y = rows.first; y < rows.second; ++y) {
    const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(y) * texture.Width();
    for (auto p = start + columns.first; p != start + columns.second; ++p) {
      contents.visible = contents.visible || p->a != 0;
      contents.solid = contents.solid && *p == contents.color;
      // Neither answer can change any more: visible stays true once set, and solid stays false.
      if (contents.visible && !contents.solid) return contents;
    }
  }
  return contents;
}

}  // namespace

const Sprite::SliceContents& Sprite::Slices() const {
  if (slices_.texture == texture.get() && slices_.version == texture->Version() && slices_.rect == rect &&
      slices_.border == border) {
    return slices_;
  }
  // For a rect at x 10, 30 wide, with borders of 8, the edges are 10, 18, 32 and 40.
  const float edgesX[4] = {rect.x, rect.x + border.left, rect.x + rect.width - border.right, rect.x + rect.width};
  const float edgesY[4] = {rect.y, rect.y + border.bottom, rect.y + rect.height - border.top, rect.y + rect.height};
  slices_ = {texture.get(), texture->Version(), rect, border};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const PieceContents piece = ReadPiece(*texture, PixelSpan(edgesX[i], edgesX[i + 1], texture->Width()),
                                            PixelSpan(edgesY[j], edgesY[j + 1], texture->Height()));
      const auto bit = static_cast<std::uint16_t>(1u << (i + 3 * j));
      if (piece.visible) slices_.visible |= bit;
      if (piece.solid) {
        slices_.solid |= bit;
        slices_.solidColor[static_cast<std::size_t>(i + 3 * j)] = piece.color;
      }
    }
  }
  return slices_;
}

bool Sprite::SliceVisible(int column, int row) const {
  // Slices reads through the texture pointer, so a sprite without one has to be answered before
  // calling it.
  if (!texture) return true;
  return (Slices().visible >> (column + 3 * row)) & 1u;
}

std::optional<Color32> Sprite::SliceSolidColor(int column, int row) const {
  if (!texture) return std::nullopt;
  const SliceContents& slices = Slices();
  const int index = column + 3 * row;
  if (((slices.solid >> index) & 1u) == 0) return std::nullopt;
  return slices.solidColor[static_cast<std::size_t>(index)];
}

}  // namespace engine::gfx
