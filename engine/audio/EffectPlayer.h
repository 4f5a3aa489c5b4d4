#pragma once

#include <array>
#include <memory>

#include "engine/audio/Channels.h"

namespace engine {

class AudioClip;

// Fire-and-forget sound effects, several at once; each plays to its end unless stopped.
class EffectPlayer {
 public:
  EffectPlayer() = default;
  ~EffectPlayer();
  EffectPlayer(const EffectPlayer&) = delete;
  EffectPlayer& operator=(const EffectPlayer&) = delete;

  // volumeScale multiplies the player's volume for this one sound. When every channel is busy the
  // sound is dropped; nothing fails.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void Stop();
  // 0 to 1; applies to the sounds already playing as well.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Silences the sounds already playing too; new ones play silently while muted.
  void SetMute(bool mute);
  bool mute() const { return mute_; }
  bool isPlaying() const;

 private:
  void ApplyVolume();

  float volume_ = 1.0f;
  bool mute_ = false;
  // The volume scale each channel's sound was started with, to re-level it after a change.
  std::array<float, channels::kCount> scales_{};
};

}  // namespace engine
