#pragma once

#include <functional>
#include <memory>

namespace engine {

class AudioClip;

// Which player started the sound on each mixer channel, so a player stops and re-levels only its own
// sounds even after a finished channel has been reused by another player. The music streams beside
// these channels (see MusicStream.h), so effects never stop it. Main thread only.
namespace channels {

inline constexpr int kCount = 32;

// The mixer's level (0 to its maximum) of a volume 0..1.
int MixerVolume(float volume);

// Plays a decoded clip once on a free channel at volume 0..1. Returns the channel used, or -1 when
// nothing played (silence, all channels busy).
int Play(const std::shared_ptr<AudioClip>& clip, const void* owner, float volume);
// Calls visit(channel) for each channel still playing a sound started by owner.
void ForEachPlaying(const void* owner, const std::function<void(int channel)>& visit);
void SetVolume(int channel, float volume);
void StopAll(const void* owner);
// Stops owner's sounds and forgets it.
void Release(const void* owner);
// Forgets every channel and the clips they keep alive (the device is closing).
void Clear();

}  // namespace channels
}  // namespace engine
