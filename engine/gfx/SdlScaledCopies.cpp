/*
 * Builds stretched copies of texture pieces in system memory, uploads them as SDL textures and
 * keeps them within a byte budget. Get returns a kept copy, notes a first request or hands a
 * repeated one to Make. EndFrame advances the frame counter that both the two-frame rule and the
 * ageing of copies are measured against, so it has to run once per frame. Returned textures stay
 * owned here, and a later Get or EndFrame may destroy them.
 */
#include "engine/gfx/SdlScaledCopies.h"

#include "engine/gfx/EdgeBleed.h"
#include "engine/gfx/SdlSurface.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace engine::gfx {
namespace {

// Bounds memory: a kept copy is as large as it shows on screen.
constexpr std::size_t kMaxBytes = 16u << 20;
// 1024 × 1024 pixels at 4 bytes each come to exactly this limit and still pass. Being below
// kMaxBytes, it lets the eviction in Make end with room for the new copy.
constexpr std::size_t kMaxCopyBytes = 4u << 20;
// A copy not drawn for two seconds of frames has most likely left the screen.
constexpr std::uint64_t kUnusedFrames = 120;

}  // namespace

std::size_t SdlScaledCopies::KeyHash::operator()(const Key& k) const {
  std::size_t hash = std::hash<std::uint64_t>{}(k.textureSerial * 1000003u ^ k.version);
  for (int value : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height}) {
    hash = hash * 31u + static_cast<std::size_t>(value);
  }
  return hash;
}

// SDL_DestroyRenderer frees the renderer's textures as well, so this has to run before the
// renderer is destroyed.
SdlScaledCopies::~SdlScaledCopies() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlScaledCopies::Get(const Texture& texture, std::uint64_t textureSerial, const SDL_Rect& source,
                                  int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 > kMaxCopyBytes) return nullptr;
  const Key key{textureSerial, texture.Version(), source, width, height};
  if (auto found = entries_.find(key); found != entries_.end()) {
    found->second.lastFrame = frame_;
    return found->second.texture;
  }
  const auto [asked, first] = askedFor_.try_emplace(key, frame_);
  // A piece drawn twice within one frame still counts as one ask; asked for in frames 7 and 8, it
  // is made in 8.
  if (first || asked->second == frame_) return nullptr;
  // Forgotten before Make runs, so a copy that fails has to be asked for in two frames again.
  askedFor_.erase(asked);
  return Make(texture, key);
}

SDL_Texture* SdlScaledCopies::Make(const Texture& texture, const Key& key) {
  // The pixels the GPU copy holds (edges bled), rows from the top, stretched as SDL stretches them.
  const int w = texture.Width();
  const int h = texture.Height();
  const std::vector<Color32> bled = WithEdgeColorBled(texture.RawPixels(), w, h, {0, 0, w, h});
  sdl::SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  sdl::SurfacePtr stretched(SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!whole || !stretched) return nullptr;
  sdl::WriteRowsFromTheTop(bled, w, h, SDL_PIXELFORMAT_ARGB8888, whole->pixels, whole->pitch);
  if (SDL_SoftStretchLinear(whole.get(), &key.source, stretched.get(), nullptr) != 0) return nullptr;
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
  if (copy == nullptr) return nullptr;
  SDL_UpdateTexture(copy, nullptr, stretched->pixels, stretched->pitch);
  const std::size_t bytes = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
  while (!entries_.empty() && bytes_ + bytes > kMaxBytes) {
    Release(std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
      return a.second.lastFrame < b.second.lastFrame;
    }));
  }
  entries_.emplace(key, Entry{copy, bytes, frame_});
  bytes_ += bytes;
  return copy;
}

void SdlScaledCopies::Release(Entries::iterator entry) {
  SDL_DestroyTexture(entry->second.texture);
  bytes_ -= entry->second.bytes;
  entries_.erase(entry);
}

void SdlScaledCopies::EndFrame() {
  ++frame_;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // Release erases the entry and with it the iterator, so the next one is taken first.
    const auto next = std::next(entry);
    if (frame_ - entry->second.lastFrame > kUnusedFrames) Release(entry);
    entry = next;
  }
  // The counter has already moved on: a first ask in frame 7 is 1 old as frame 8 begins and stays,
  // 2 old as frame 9 begins and goes.
  std::erase_if(askedFor_, [this](const auto& asked) { return frame_ - asked.second > 1; });
}

}  // namespace engine::gfx
