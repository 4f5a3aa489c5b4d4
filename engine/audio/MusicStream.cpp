#include "engine/audio/MusicStream.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Channels.h"
#include "engine/core/Log.h"

namespace engine::music_stream {
namespace {

struct Stream {
  const void* owner = nullptr;
  std::shared_ptr<AudioClip> clip;
};

Stream& Current() {
  static Stream stream;
  return stream;
}

}  // namespace

void Start(const std::shared_ptr<AudioClip>& clip, bool loop, const void* owner, float volume) {
  if (!AudioDevice::IsOpen() || !clip || !clip->music()) return;
  Stream& stream = Current();
  // Levelled before it starts, so a muted track never sounds for its first few milliseconds.
  Mix_VolumeMusic(channels::MixerVolume(volume));
  // The WAV decoder loops by seeking inside the stream, so a looped track has no gap at its seam.
  if (Mix_FadeInMusic(clip->music(), loop ? -1 : 0, kFadeMilliseconds) != 0) {
    log::Warning("Cannot play audio clip " + clip->name() + ": " + Mix_GetError());
    stream = Stream{};
    return;
  }
  stream = Stream{owner, clip};
}

void FadeOut(const void* owner) {
  if (!AudioDevice::IsOpen() || (owner && Current().owner != owner)) return;
  if (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeMilliseconds);
}

void Release(const void* owner) {
  FadeOut(owner);
  if (Current().owner == owner) Current().owner = nullptr;
}

bool IsSounding() { return AudioDevice::IsOpen() && Mix_PlayingMusic(); }

bool IsPlaying(const void* owner) {
  return IsSounding() && Current().owner == owner && Mix_FadingMusic() != MIX_FADING_OUT;
}

void SetVolume(const void* owner, float volume) {
  if (AudioDevice::IsOpen() && Current().owner == owner) Mix_VolumeMusic(channels::MixerVolume(volume));
}

void Clear() {
  if (AudioDevice::IsOpen()) Mix_HaltMusic();
  Current() = Stream{};
}

}  // namespace engine::music_stream
