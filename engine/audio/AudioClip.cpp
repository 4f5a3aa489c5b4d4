/*
 * Makes clips in two forms: Decode loads a whole sound into a chunk for Load and FromBytes, while
 * Stream opens music that is read as it plays. Both try the device first, and without one return a
 * clip that has only its name. An unreadable source gives null instead.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string FileName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, SDL_RWops* source, const std::string& origin) {
  if (!source) {
    log::Warning("Cannot read audio clip " + origin);
    return nullptr;
  }
  if (!AudioDevice::Open()) {
    // The mixer never sees the source on this path, so it has to be closed by hand.
    SDL_RWclose(source);
    return std::shared_ptr<AudioClip>(new AudioClip(name, nullptr, nullptr));
  }
  // The 1 makes the mixer close the source, on failure too; closing it again here would be a
  // double free.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
  if (!chunk) {
    log::Warning("Cannot decode audio clip " + origin + ": " + Mix_GetError());
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(name, chunk, nullptr));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  return Decode(FileName(path), SDL_RWFromFile(path.c_str(), "rb"), path);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, std::string_view bytes) {
  // The bytes are not copied, but they need to last only for this call, since decoding finishes
  // before it returns.
  return Decode(name, SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name);
}

std::shared_ptr<AudioClip> AudioClip::Stream(const std::string& path) {
  SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
  if (!source) {
    log::Warning("Cannot read audio clip " + path);
    return nullptr;
  }
  if (!AudioDevice::Open()) {
    SDL_RWclose(source);
    return std::shared_ptr<AudioClip>(new AudioClip(FileName(path), nullptr, nullptr));
  }
  // On success the music keeps the source open for reading and closes it when freed.
  Mix_Music* music = Mix_LoadMUS_RW(source, 1);
  if (!music) {
    log::Warning("Cannot decode audio clip " + path + ": " + Mix_GetError());
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(FileName(path), nullptr, music));
}

// Safe after the device closed too: the mixer then has no channel left to stop. A streamed clip is
// never freed while it sounds: the music stream holds it until then.
AudioClip::~AudioClip() {
  Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

}  // namespace engine
