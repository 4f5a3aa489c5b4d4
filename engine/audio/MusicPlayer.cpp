/*
 * Drives the single music stream for one player. Play starts the clip at once if the stream is
 * quiet; otherwise it fades out what sounds and leaves the start to Update.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"

namespace engine {

MusicPlayer::~MusicPlayer() { music_stream::Release(this); }

void MusicPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void MusicPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  music_stream::SetVolume(this, AudibleVolume());
}

void MusicPlayer::SetMute(bool mute) {
  mute_ = mute;
  music_stream::SetVolume(this, AudibleVolume());
}

void MusicPlayer::Play() {
  waiting_ = false;
  if (!clip_ || !clip_->music()) return;
  if (music_stream::IsSounding()) {
    // Null fades whichever player's track is sounding, this one's included, so replaying also
    // restarts through a fade.
    music_stream::FadeOut(nullptr);
    waiting_ = true;
    return;
  }
  music_stream::Start(clip_, loop_, this, AudibleVolume());
}

void MusicPlayer::Update() {
  if (waiting_ && !music_stream::IsSounding()) Play();
}

void MusicPlayer::Stop() {
  // Cancels a pending start too, or Update would still begin the track.
  waiting_ = false;
  music_stream::FadeOut(this);
}

bool MusicPlayer::isPlaying() const { return waiting_ || music_stream::IsPlaying(this); }

}  // namespace engine
