#pragma once

#include <functional>
#include <memory>

namespace engine {

class AudioClip;

// Which player started the sound on each mixer channel, so a player stops and re-levels only its own
// sounds even after a finished channel has been reused by another player. Main thread only.
namespace channels {

inline constexpr int kCount = 32;
// Kept out of the shared pool for music players, so a burst of effects never stops the music.
inline constexpr int kReserved = 4;

// Plays clip on channel (or on any free shared channel when channel is -1) at volume 0..1.
// Returns the channel used, or -1 when nothing played (silence, all channels busy).
int Play(const std::shared_ptr<AudioClip>& clip, int channel, bool loop, const void* owner, float volume);
// Calls visit(channel) for each channel still playing a sound started by owner.
void ForEachPlaying(const void* owner, const std::function<void(int channel)>& visit);
void SetVolume(int channel, float volume);
void StopAll(const void* owner);
// Stops owner's sounds and forgets it, returning its reserved channel.
void Release(const void* owner);
// The reserved channel of owner, claimed on the first call; -1 when none is free.
int ClaimReserved(const void* owner);
// Forgets every channel and the clips they keep alive (the device is closing).
void Clear();

}  // namespace channels
}  // namespace engine
