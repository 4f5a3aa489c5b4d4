#include <array>
#include <cstdint>
#include <utility>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "game/modes/TextureScaler.h"
#include "game/services/Utils.h"

namespace game {
namespace {

using engine::gfx::Color32;
using engine::gfx::Sprite;
using engine::gfx::Texture;

constexpr int kCell = 180;
constexpr int kSide = 2 * kCell;
constexpr Color32 kWhite{255, 255, 255, 255};

// A channel of a pixel laid on white: an opaque copy would otherwise bring up whatever colour the
// transparent pixels of a picture happen to hold.
std::uint8_t OnWhite(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// The picture as one 180-pixel cell: a side of exactly 180 is taken as it is; anything else is an
// opaque copy point-sampled to 180 x 180.
std::shared_ptr<Texture> CellOf(const std::shared_ptr<Sprite>& picture) {
  // A missing picture, or one without a texture, is a plain white cell.
  const std::shared_ptr<Texture> copy = picture && picture->texture ? Utils::DuplicateTexture(picture->texture)
                                                                     : Texture::CreateFilled(1, 1, kWhite, "white");
  if (copy->Width() == kCell || copy->Height() == kCell) return copy;
  auto opaque = Texture::Create(copy->Width(), copy->Height(), copy->Name());
  const auto from = std::as_const(*copy).Pixels();
  const auto to = opaque->Pixels();
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Color32 pixel = from[i];
    to[i] = {OnWhite(pixel.r, pixel.a), OnWhite(pixel.g, pixel.a), OnWhite(pixel.b, pixel.a), 255};
  }
  TextureScaler::Point(*opaque, kCell, kCell);
  return opaque;
}

}  // namespace

std::shared_ptr<Texture> Utils::DuplicateTexture(const std::shared_ptr<Texture>& source) {
  // The pixels of every texture stay on the CPU, so a plain copy is already readable.
  if (!source) return nullptr;
  auto copy = source->Clone();
  copy->Upload();
  return copy;
}

std::shared_ptr<Sprite> Utils::CombineFourPictures(const std::vector<std::shared_ptr<Sprite>>& pictures) {
  const std::shared_ptr<Sprite> first = pictures.empty() ? nullptr : pictures.front();
  try {
    std::array<std::shared_ptr<Texture>, 4> cells;
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = CellOf(i < pictures.size() ? pictures[i] : nullptr);
    auto combined = Texture::Create(kSide, kSide, "four pictures");
    // Bottom left, bottom right, top left, top right: pixel (0, 0) is the bottom-left corner.
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        const Texture& cell = *cells[(y >= kCell ? 2 : 0) + (x >= kCell ? 1 : 0)];
        combined->SetPixel(x, y, cell.GetPixel(x % kCell, y % kCell));
      }
    }
    combined->Upload();
    return std::make_shared<Sprite>(Sprite::FromTexture(std::move(combined), {0.5f, 0.5f}));
  } catch (const engine::gfx::TextureAccessError&) {
    return first;
  }
}

}  // namespace game
