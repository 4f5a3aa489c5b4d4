#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Component.h"

namespace game {

// Plays the music and the named sound effects of the whole game; each channel can be switched off,
// and the choice persists in the preferences "Music" and "Sounds". It outlives scene changes, so it
// holds every scene's track: a scene named in "sceneMusic" gets its own, the others "music".
class SoundsController : public engine::Component {
  ENGINE_COMPONENT("SoundsController")

 public:
  ~SoundsController() override;

  static SoundsController* instance() { return shared.Get(); }
  // True once the stored channel choices are applied and the effects are loaded.
  bool IsStarted() const { return started; }
  // Plays on the shared instance; a missing instance or clip only logs.
  static void PlayShared(const std::string& name, float volume = 1.0f);

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void PlaySound(const std::string& name) { PlaySound(name, 1.0f); }
  void PlaySound(const std::string& name, float volume);
  void SetMusic(bool state);
  void SetSound(bool state);
  // The speaker button: switches both channels off, remembering (across starts) which of them
  // were on, so that switching back on restores those and leaves a channel the player had
  // switched off in the settings off.
  void MuteAll();
  // Switches on the channels MuteAll switched off; both when it switched none (the player had
  // switched them off one by one).
  void UnmuteAll();
  void StopAllSounds();
  void AddNewSounds(const std::vector<std::string>& names);
  // The track the scene of that name plays.
  const std::shared_ptr<engine::AudioClip>& MusicForScene(const std::string& sceneName) const;

  std::vector<std::shared_ptr<engine::AudioClip>> sounds;
  engine::MusicPlayer musicPlayer;
  engine::EffectPlayer soundsPlayer;
  bool isMusic = true;
  bool isSounds = true;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> soundsBag;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Task StartUp();
  // Switches to the active scene's track; the one already playing goes on undisturbed.
  void PlaySceneMusic();

  static engine::Ref<SoundsController> shared;
  bool started = false;
  std::shared_ptr<engine::AudioClip> music;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> sceneMusic;
};

}  // namespace game
