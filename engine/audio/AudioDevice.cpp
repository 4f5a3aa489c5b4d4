#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/Channels.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

enum class State { Untried, Open, Silent };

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
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warning(std::string("No audio device, running silently: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(channels::kCount);
  Mix_ReserveChannels(channels::kReserved);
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
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state = State::Untried;
}

}  // namespace engine
