#pragma once

#include "engine/gfx/Texture.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

// Moves pixels between SDL surfaces (rows from the top) and textures (rows from the bottom).
namespace engine::gfx::sdl {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Null when the surface cannot be converted.
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface& surface, std::string name);
// An RGBA32 surface holding a copy of the texture's pixels.
SurfacePtr SurfaceFromTexture(const Texture& texture);
// Writes width × height pixels, rows from the bottom as textures keep them, into SDL pixels of
// `format` whose rows go from the top.
void WriteRowsFromTheTop(std::span<const Color32> rows, int width, int height, Uint32 format, void* pixels, int pitch);

}  // namespace engine::gfx::sdl
