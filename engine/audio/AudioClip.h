#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
struct SDL_RWops;

namespace engine {

// A sound (WAV or OGG): decoded whole for effects, or streamed from its file as it plays for long
// music. Without an audio device a clip holds no samples but keeps its name, so the game behaves
// the same, silently.
class AudioClip {
 public:
  // Decoded at once, in the device's format, so playing it costs nothing more. Empty (and a
  // warning) when the file is missing or cannot be decoded.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // The same from the bytes of a file, e.g. read from a content bundle; name is that file's name.
  static std::shared_ptr<AudioClip> FromBytes(const std::string& name, std::string_view bytes);
  // Kept open and read a little at a time while it plays (a music player's clip); only the header is
  // read now. Empty (and a warning) when the file is missing or not a sound.
  static std::shared_ptr<AudioClip> Stream(const std::string& path);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name with its extension, e.g. "blup.wav".
  const std::string& name() const { return name_; }
  // The decoded samples; null when streamed or running silently.
  Mix_Chunk* chunk() const { return chunk_; }
  // The open stream; null when decoded or running silently.
  Mix_Music* music() const { return music_; }

 private:
  AudioClip(std::string name, Mix_Chunk* chunk, Mix_Music* music)
      : name_(std::move(name)), chunk_(chunk), music_(music) {}
  // Takes ownership of source; origin names it in warnings.
  static std::shared_ptr<AudioClip> Decode(const std::string& name, SDL_RWops* source, const std::string& origin);

  std::string name_;
  Mix_Chunk* chunk_;
  Mix_Music* music_;
};

}  // namespace engine
