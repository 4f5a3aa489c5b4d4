#pragma once

#include "engine/gfx/Texture.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine::gfx {

// Stretched copies of texture pieces, kept between frames for SDL's software renderer. Asked to
// draw a piece scaled, that renderer stretches it into a new surface for every draw (allocated,
// filled, blended, freed): a letter tile's nine pieces do that every frame. A kept copy holds the
// very stretch SDL would make, and is then drawn 1:1, so the screen gets the same pixels.
class SdlScaledCopies {
 public:
  explicit SdlScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlScaledCopies();
  SdlScaledCopies(const SdlScaledCopies&) = delete;
  SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

  // `source` (SDL rows, from the top) of the texture whose GPU copy is `textureSerial`, stretched to
  // width × height. A copy is made only for a piece asked for in two frames running (one that
  // changes size or pixels every frame is better stretched by SDL); null until then, or when it
  // would be too large or cannot be made.
  SDL_Texture* Get(const Texture& texture, std::uint64_t textureSerial, const SDL_Rect& source, int width,
                   int height);
  // Ends a frame: copies not drawn for a while are released.
  void EndFrame();

 private:
  struct Key {
    std::uint64_t textureSerial;
    std::uint64_t version;
    SDL_Rect source;
    int width;
    int height;
    bool operator==(const Key& o) const {
      return textureSerial == o.textureSerial && version == o.version && source.x == o.source.x &&
             source.y == o.source.y && source.w == o.source.w && source.h == o.source.h && width == o.width &&
             height == o.height;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* texture;
    std::size_t bytes;
    std::uint64_t lastFrame;
  };
  using Entries = std::unordered_map<Key, Entry, KeyHash>;
  SDL_Texture* Make(const Texture& texture, const Key& key);
  void Release(Entries::iterator entry);

  SDL_Renderer* renderer_;
  Entries entries_;
  std::unordered_map<Key, std::uint64_t, KeyHash> askedFor_;  // frame of the first ask, not made yet
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::gfx
