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
    SDL_RWclose(source);
    return std::shared_ptr<AudioClip>(new AudioClip(name, nullptr));
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
  if (!chunk) {
    log::Warning("Cannot decode audio clip " + origin + ": " + Mix_GetError());
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(name, chunk));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  return Decode(FileName(path), SDL_RWFromFile(path.c_str(), "rb"), path);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, std::string_view bytes) {
  return Decode(name, SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name);
}

// Safe after the device closed too: the mixer then has no channel left to stop.
AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

}  // namespace engine
