#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

// A decoded sound (WAV or OGG), played by music and effect players alike. Without an audio device
// a clip holds no samples but keeps its name, so the game behaves the same, silently.
class AudioClip {
 public:
  // Empty (and a warning) when the file is missing or cannot be decoded.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // From the bytes of a file, e.g. read from a content bundle; name is that file's name.
  static std::shared_ptr<AudioClip> FromBytes(const std::string& name, std::string_view bytes);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name with its extension, e.g. "blup.wav".
  const std::string& name() const { return name_; }
  // Null when running silently.
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  AudioClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {}
  // Takes ownership of source; origin names it in warnings.
  static std::shared_ptr<AudioClip> Decode(const std::string& name, SDL_RWops* source, const std::string& origin);

  std::string name_;
  Mix_Chunk* chunk_;
};

}  // namespace engine
