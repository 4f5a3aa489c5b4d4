#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine::gfx {

// Widths of the fixed edges of a 9-slice picture, in texture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  constexpr bool operator==(const SliceBorder&) const = default;
};

// A part of a texture: rect in texture pixels (origin bottom-left), pivot as a fraction of the rect.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  SliceBorder border;

  // The whole texture.
  static Sprite FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f});

  // Whether the 9-slice piece in `column` and `row` (0 to 2, from the bottom-left) holds a pixel
  // that is not fully transparent. Worked out once per texture version, rect and border.
  bool SliceVisible(int column, int row) const;
  // The one colour of a piece whose every pixel is that same opaque colour (a button's middle):
  // stretched, it stays that colour, so it may be drawn as a solid fill. Worked out with SliceVisible.
  std::optional<Color32> SliceSolidColor(int column, int row) const;

 private:
  // What each piece holds, bit column + 3 × row.
  struct SliceContents {
    const Texture* texture = nullptr;
    std::uint64_t version = 0;
    Rect rect;
    SliceBorder border;
    std::uint16_t visible = 0;
    std::uint16_t solid = 0;
    std::array<Color32, 9> solidColor{};
  };
  const SliceContents& Slices() const;
  mutable SliceContents slices_;
};

}  // namespace engine::gfx
