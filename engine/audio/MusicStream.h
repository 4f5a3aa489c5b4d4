#pragma once

#include <memory>

namespace engine {

class AudioClip;

// The one music stream the mixer plays beside its effect channels, and which player started it.
// The streamed clip is kept while it sounds (fading out included), so letting a clip go never cuts
// the sound short or waits for a fade. Main thread only.
namespace music_stream {

// Long enough to hide the cut of a track stopped mid-wave, short enough to go unnoticed.
inline constexpr int kFadeMilliseconds = 60;

// Starts clip's stream from its beginning, fading in; a clip without a stream (silence) does nothing.
void Start(const std::shared_ptr<AudioClip>& clip, bool loop, const void* owner, float volume);
// Fades out what plays: only owner's track, or any track when owner is null.
void FadeOut(const void* owner);
// Fades out owner's track and forgets owner (the player is going away).
void Release(const void* owner);
// Playing or still fading out, whoever started it.
bool IsSounding();
// Started by owner and neither finished nor fading out.
bool IsPlaying(const void* owner);
// Levels owner's track; another player's is left alone.
void SetVolume(const void* owner, float volume);
// Stops the stream and forgets its clip (the device is closing).
void Clear();

}  // namespace music_stream
}  // namespace engine
