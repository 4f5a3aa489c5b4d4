#include "engine/audio/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/Channels.h"

namespace engine {

MusicPlayer::~MusicPlayer() { channels::Release(this); }

void MusicPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void MusicPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void MusicPlayer::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void MusicPlayer::Play() {
  if (!clip_) return;
  // With every reserved channel taken (more music players than expected), a shared one serves.
  channels::Play(clip_, channels::ClaimReserved(this), loop_, this, AudibleVolume());
}

void MusicPlayer::Stop() { channels::StopAll(this); }

bool MusicPlayer::isPlaying() const {
  bool playing = false;
  channels::ForEachPlaying(this, [&](int) { playing = true; });
  return playing;
}

void MusicPlayer::ApplyVolume() const {
  const float volume = AudibleVolume();
  channels::ForEachPlaying(this, [volume](int channel) { channels::SetVolume(channel, volume); });
}

}  // namespace engine
