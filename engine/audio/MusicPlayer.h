#pragma once

#include <memory>

namespace engine {

class AudioClip;

// Plays one streamed clip (AudioClip::Stream), usually looped, on the mixer's music stream, which
// effects never take. A new track waits for the one before to fade out, so a change of track never
// clicks; call Update() once a frame to start it.
class MusicPlayer {
 public:
  MusicPlayer() = default;
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Fades out what is playing; the new clip starts with the next Play().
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

  // Starts the clip from the beginning (again, when it is already playing), once whatever sounds
  // has faded out; it counts as playing from this call on.
  void Play();
  // Starts the track Play() asked for once the one before has faded out.
  void Update();
  // Fades out at once; the player no longer counts as playing.
  void Stop();
  bool isPlaying() const;

 private:
  float AudibleVolume() const { return mute_ ? 0.0f : volume_; }

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = true;
  float volume_ = 1.0f;
  bool mute_ = false;
  // Play() came while another track was still fading out.
  bool waiting_ = false;
};

}  // namespace engine
