/*
 * Plays effects through the shared channels, using its own address as owner, and remembers each
 * sound's scale so that later volume or mute changes keep their proportions.
 */
#include "engine/audio/EffectPlayer.h"

#include <algorithm>

namespace engine {

EffectPlayer::~EffectPlayer() { channels::Release(this); }

void EffectPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  const float scale = std::max(volumeScale, 0.0f);
  int channel = channels::Play(clip, this, mute_ ? 0.0f : volume_ * scale);
  // Kept unclamped above 1: at volume 0.5 a scale of 3 plays at full level, and lowering the
  // volume to 0.2 gives 0.6.
  if (channel >= 0) scales_[channel] = scale;
}

void EffectPlayer::Stop() { channels::StopAll(this); }

void EffectPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void EffectPlayer::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

bool EffectPlayer::isPlaying() const {
  bool playing = false;
  channels::ForEachPlaying(this, [&](int) { playing = true; });
  return playing;
}

void EffectPlayer::ApplyVolume() {
  channels::ForEachPlaying(this, [this](int channel) {
    channels::SetVolume(channel, mute_ ? 0.0f : volume_ * scales_[channel]);
  });
}

}  // namespace engine
