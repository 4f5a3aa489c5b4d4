#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/Channels.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

enum class State { Untried, Open, Silent };

constexpr int kFrequency = 22050;
constexpr int kChannels = 1;
// About 23 ms at that rate: a click sounds as soon as it is pressed.
constexpr int kBufferFrames = 512;

State& CurrentState() {
  static State state = State::Untried;
  return state;
}

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning(std::string("No audio device, running silently: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  // The shipped clips' own format: effects load without conversion and the music streams as it is
  // stored. Where the hardware wants another, SDL converts the mixed output as it goes.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    log::Warning(std::string("No audio device, running silently: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(channels::kCount);
  return true;
}

}  // namespace

bool AudioDevice::Open() {
  State& state = CurrentState();
  if (state == State::Untried) state = TryOpen() ? State::Open : State::Silent;
  return state == State::Open;
}

bool AudioDevice::IsOpen() { return CurrentState() == State::Open; }

void AudioDevice::Close() {
  State& state = CurrentState();
  if (state == State::Open) {
    Mix_HaltChannel(-1);
    channels::Clear();
    music_stream::Clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state = State::Untried;
}

}  // namespace engine
