#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

#include <memory>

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
};

}  // namespace engine::gfx
