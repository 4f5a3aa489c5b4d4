/*
 * Shares a fixed set of mixer channels among players by noting the owner and clip of each sound
 * started. Entries outlive their sounds, so queries check the table against the mixer's own state.
 */
#include "engine/audio/Channels.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine::channels {
namespace {

struct Channel {
  const void* owner = nullptr;
  // Kept until the channel is reused, so an effect finishes even when its clip is let go meanwhile.
  std::shared_ptr<AudioClip> clip;
};

std::array<Channel, kCount>& Table() {
  static std::array<Channel, kCount> table;
  return table;
}

bool IsPlaying(int channel, const void* owner) {
  const Channel& entry = Table()[channel];
  // An owner match alone is not enough, because a finished sound leaves its entry in place.
  return entry.owner == owner && entry.clip && Mix_Playing(channel) &&
         Mix_GetChunk(channel) == entry.clip->chunk();
}

int FreeChannel() {
  for (int channel = 0; channel < kCount; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  return -1;
}

}  // namespace

int MixerVolume(float volume) {
  // Adding 0.5 rounds to the nearest level: with a maximum of 128, 0.7 gives 89.6 + 0.5, cut to
  // 90.
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

int Play(const std::shared_ptr<AudioClip>& clip, const void* owner, float volume) {
  if (!AudioDevice::Open() || !clip || !clip->chunk()) return -1;
  const int channel = FreeChannel();
  if (channel < 0) return -1;
  // Levelled before it starts, so a muted sound never sounds for the first few milliseconds.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, clip->chunk(), 0) < 0) return -1;
  // Recorded only once the sound has started; this also lets go of the clip the channel played
  // before.
  Channel& entry = Table()[channel];
  entry.owner = owner;
  entry.clip = clip;
  return channel;
}

void ForEachPlaying(const void* owner, const std::function<void(int channel)>& visit) {
  if (!AudioDevice::IsOpen()) return;
  for (int channel = 0; channel < kCount; ++channel) {
    if (IsPlaying(channel, owner)) visit(channel);
  }
}

void SetVolume(int channel, float volume) {
  if (AudioDevice::IsOpen()) Mix_Volume(channel, MixerVolume(volume));
}

void StopAll(const void* owner) {
  ForEachPlaying(owner, [](int channel) { Mix_HaltChannel(channel); });
}

void Release(const void* owner) {
  StopAll(owner);
  // Covers finished sounds too, which StopAll skips, so no entry keeps the address of a player
  // that is gone.
  for (Channel& entry : Table()) {
    if (entry.owner != owner) continue;
    entry = Channel{};
  }
}

void Clear() { Table().fill(Channel{}); }

}  // namespace engine::channels
