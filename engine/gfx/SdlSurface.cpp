/*
 * Copies pixels between SDL's top-down rows and the textures' bottom-up rows, reversing the row
 * order on the way. Two functions copy whole RGBA32 rows with memcpy, and the third lets SDL
 * convert each row to the format asked for. SDL rows are stepped by their pitch in bytes, texture
 * rows by their width in pixels.
 */
#include "engine/gfx/SdlSurface.h"

#include <cstring>

namespace engine::gfx::sdl {

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface& surface, std::string name) {
  // RGBA32 names the byte order R, G, B, A on any endianness, so whole rows can be copied as
  // Color32 below.
  SurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted) return nullptr;
  auto texture = Texture::Create(converted->w, converted->h, std::move(name));
  if (SDL_LockSurface(converted.get()) != 0) return nullptr;
  const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
  auto destination = texture->Pixels();
  // Only the pixels are copied: a surface's pitch may include padding that texture rows do not
  // have.
  const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * sizeof(Color32);
  for (int row = 0; row < converted->h; ++row) {
    // With a height of 4, surface row 0 lands in texture row 3 and row 3 in row 0.
    const int textureRow = converted->h - 1 - row;
    std::memcpy(destination.data() + static_cast<std::size_t>(textureRow) * converted->w,
                source + static_cast<std::size_t>(row) * converted->pitch, rowBytes);
  }
  SDL_UnlockSurface(converted.get());
  return texture;
}

SurfacePtr SurfaceFromTexture(const Texture& texture) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  auto* destination = static_cast<std::uint8_t*>(surface->pixels);
  const auto source = texture.RawPixels();
  const std::size_t rowBytes = static_cast<std::size_t>(texture.Width()) * sizeof(Color32);
  for (int row = 0; row < texture.Height(); ++row) {
    const int textureRow = texture.Height() - 1 - row;
    std::memcpy(destination + static_cast<std::size_t>(row) * surface->pitch,
                source.data() + static_cast<std::size_t>(textureRow) * texture.Width(), rowBytes);
  }
  return surface;
}

void WriteRowsFromTheTop(std::span<const Color32> rows, int width, int height, Uint32 format, void* pixels, int pitch) {
  const int rowBytes = width * static_cast<int>(sizeof(Color32));
  for (int row = 0; row < height; ++row) {
    // One row per call, because a single conversion of the whole picture could not reverse the
    // rows. `pixels` needs room for `height` rows of `pitch` bytes.
    SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGBA32, rows.data() + static_cast<std::size_t>(height - 1 - row) * width,
                      rowBytes, format, static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch,
                      pitch);
  }
}

}  // namespace engine::gfx::sdl
