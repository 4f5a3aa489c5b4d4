#include "engine/gfx/Sprite.h"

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

}  // namespace engine::gfx
