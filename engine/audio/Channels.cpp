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
  bool claimed = false;
};

std::array<Channel, kCount>& Table() {
  static std::array<Channel, kCount> table;
  return table;
}

int MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

bool IsPlaying(int channel, const void* owner) {
  const Channel& entry = Table()[channel];
  return entry.owner == owner && entry.clip && Mix_Playing(channel) &&
         Mix_GetChunk(channel) == entry.clip->chunk();
}

int FreeSharedChannel() {
  for (int channel = kReserved; channel < kCount; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  return -1;
}

}  // namespace

int Play(const std::shared_ptr<AudioClip>& clip, int channel, bool loop, const void* owner, float volume) {
  if (!AudioDevice::Open() || !clip || !clip->chunk()) return -1;
  if (channel < 0) channel = FreeSharedChannel();
  if (channel < 0) return -1;
  Mix_HaltChannel(channel);
  // Levelled before it starts, so a muted sound never sounds for the first few milliseconds.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, clip->chunk(), loop ? -1 : 0) < 0) return -1;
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
  for (Channel& entry : Table()) {
    if (entry.owner != owner) continue;
    entry = Channel{};
  }
}

int ClaimReserved(const void* owner) {
  if (!AudioDevice::Open()) return -1;
  for (int channel = 0; channel < kReserved; ++channel) {
    if (Table()[channel].claimed && Table()[channel].owner == owner) return channel;
  }
  for (int channel = 0; channel < kReserved; ++channel) {
    Channel& entry = Table()[channel];
    if (entry.claimed) continue;
    entry = Channel{owner, nullptr, true};
    return channel;
  }
  return -1;
}

void Clear() { Table().fill(Channel{}); }

}  // namespace engine::channels
