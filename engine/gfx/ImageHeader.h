#pragma once

#include <SDL_rwops.h>

#include <optional>

namespace engine::gfx::image {

struct PixelSize {
  long width = 0;
  long height = 0;
};

// The size a PNG or JPEG stream declares ahead of its pixels, read without decoding them; nothing
// for data of another kind or a header cut short. The stream is left where it was.
std::optional<PixelSize> DeclaredSize(SDL_RWops& stream);

}  // namespace engine::gfx::image
