#pragma once

#include "engine/gfx/Texture.h"

#include <SDL.h>

#include <memory>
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

}  // namespace engine::gfx::sdl
