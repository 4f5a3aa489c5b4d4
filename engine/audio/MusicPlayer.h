#pragma once

#include <memory>

namespace engine {

class AudioClip;

// Plays one clip, usually looped, on a channel of its own that effects never take.
class MusicPlayer {
 public:
  MusicPlayer() = default;
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Stops what is playing; the new clip starts with the next Play().
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Takes effect at the next Play().
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  // 0 to 1.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // A muted player keeps playing without sound, so unmuting resumes in step with the music.
  void SetMute(bool mute);
  bool mute() const { return mute_; }

  // Starts the clip from the beginning (again, when it is already playing).
  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  float AudibleVolume() const { return mute_ ? 0.0f : volume_; }
  void ApplyVolume() const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = true;
  float volume_ = 1.0f;
  bool mute_ = false;
};

}  // namespace engine
