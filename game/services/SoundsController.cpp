/*
 * Plays music and one-shot effects through two players that are muted separately. Deserialize
 * opens the clips and sets the volumes; Start makes this object the shared controller and runs
 * StartUp, which waits for the game data, applies the stored mutes, fills the bag of effects by
 * name and starts the music. From then on Update changes the track when the active scene calls for
 * another. An effect whose name is not in the bag yet is logged and not played. The mute states
 * are kept in Preferences, so they outlast the run.
 */
#include "game/services/SoundsController.h"

#include <filesystem>

#include "engine/assets/AssetFolders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameController.h"

namespace game {

engine::Ref<SoundsController> SoundsController::shared;

namespace {
// 1 while the speaker button holds that channel off. Preferences only ever gain keys, so a key once
// written stays, at 0.
constexpr const char* kMusicMutedBySpeaker = "MusicMutedBySpeaker";
constexpr const char* kSoundsMutedBySpeaker = "SoundsMutedBySpeaker";

// A channel on again is no longer the speaker's to bring back: a later silence is the player's own.
void ForgetMuted(const char* key) {
  if (engine::Preferences::GetInt(key) != 0) engine::Preferences::SetInt(key, 0);
}

// Effects come through the shared resource cache, so a reloaded start scene decodes nothing again.
std::shared_ptr<engine::AudioClip> LoadAssetClip(const std::string& file) {
  if (!engine::assets::IsContainedPath(file)) return nullptr;
  // The resource is asked for without its extension: "sfx/tap.ogg" is loaded as "sfx/tap".
  return engine::Resources::LoadAsset<engine::AudioClip>(std::filesystem::path(file).replace_extension().string());
}

// A music track is streamed as it plays: opening one reads only its header.
std::shared_ptr<engine::AudioClip> StreamAssetClip(const std::string& file) {
  if (!engine::assets::IsContainedPath(file)) {
    engine::log::Warning("Cannot read audio clip " + file);
    return nullptr;
  }
  return engine::AudioClip::Stream(engine::assets::AssetFile(file).string());
}
}  // namespace

SoundsController::~SoundsController() {
  musicPlayer.Stop();
  soundsPlayer.Stop();
}

void SoundsController::PlayShared(const std::string& name, float volume) {
  if (SoundsController* controller = instance()) {
    controller->PlaySound(name, volume);
  } else {
    engine::log::Warning("no sound " + name);
  }
}

void SoundsController::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  if (auto it = fields.find("sounds"); it != fields.end() && it->is_array()) {
    for (const auto& entry : *it) {
      if (!entry.is_string()) continue;
      if (auto clip = LoadAssetClip(entry.get<std::string>())) sounds.push_back(clip);
    }
  }
  const std::string musicFile = engine::fields::String(fields, "music");
  if (!musicFile.empty()) music = StreamAssetClip(musicFile);
  if (auto it = fields.find("sceneMusic"); it != fields.end() && it->is_object()) {
    for (const auto& [scene, file] : it->items()) {
      if (!file.is_string()) continue;
      // A track that cannot be opened leaves its scene on the main music rather than in silence.
      if (auto clip = StreamAssetClip(file.get<std::string>())) sceneMusic[scene] = clip;
    }
  }
  musicPlayer.SetClip(music);
  musicPlayer.SetLoop(engine::fields::Bool(fields, "musicLoop", true));
  musicPlayer.SetVolume(engine::fields::Float(fields, "musicVolume", 0.5f));
  soundsPlayer.SetVolume(engine::fields::Float(fields, "soundsVolume", 1.0f));
  isMusic = engine::fields::Bool(fields, "isMusic", isMusic);
  isSounds = engine::fields::Bool(fields, "isSounds", isSounds);
}

void SoundsController::Start() {
  // A reloaded start scene brings a fresh controller; the older one must not keep playing beside it.
  if (SoundsController* older = shared.Get(); older && older != this) {
    older->musicPlayer.Stop();
    engine::World::Current().Destroy(older->object());
  }
  shared = this;
  StartCoroutine(StartUp());
}

engine::Task SoundsController::StartUp() {
  engine::WaitUntil dataReady{[] {
    GameController* controller = GameController::Instance();
    return controller && controller->IsDataReady();
  }};
  co_await dataReady;
  // Only a stored 0 is acted on; a missing key counts as on. Muting here leaves the speaker's own
  // keys alone, so UnmuteAll can still bring back the right channels after a restart.
  if (engine::Preferences::GetInt("Music", 1) == 0) SetMusic(false);
  if (engine::Preferences::GetInt("Sounds", 1) == 0) SetSound(false);
  for (const auto& clip : sounds) {
    // The effect's name ends at the first dot: "tap.v2" is played as "tap". Without a dot, find
    // returns npos and the whole name is kept.
    const std::string name = clip->name().substr(0, clip->name().find('.'));
    if (soundsBag.count(name)) {
      engine::log::Error("There are no sounds available");
      break;
    }
    soundsBag[name] = clip;
  }
  engine::World::Current().DontDestroyOnLoad(object());
  musicPlayer.SetClip(MusicForScene(engine::World::Current().activeScene().name()));
  musicPlayer.Play();
  // Holds Update back from scene music until now; otherwise a scene's track could start before the
  // stored mutes are applied.
  started = true;
}

void SoundsController::Update() {
  if (started) PlaySceneMusic();
  musicPlayer.Update();
}

void SoundsController::PlaySceneMusic() {
  const auto& wanted = MusicForScene(engine::World::Current().activeScene().name());
  // Compares the clips, not the scene names, so moving between two scenes that both fall back to
  // the main music does not restart it.
  if (wanted == musicPlayer.clip()) return;
  musicPlayer.SetClip(wanted);
  musicPlayer.Play();
}

const std::shared_ptr<engine::AudioClip>& SoundsController::MusicForScene(const std::string& sceneName) const {
  auto it = sceneMusic.find(sceneName);
  return it != sceneMusic.end() ? it->second : music;
}

void SoundsController::PlaySound(const std::string& name, float volume) {
  auto it = soundsBag.find(name);
  if (it == soundsBag.end()) {
    engine::log::Warning("no sound " + name);
    return;
  }
  soundsPlayer.PlayOneShot(it->second, volume);
}

void SoundsController::SetMusic(bool state) {
  engine::Preferences::SetInt("Music", state ? 1 : 0);
  if (state) ForgetMuted(kMusicMutedBySpeaker);
  musicPlayer.SetMute(!state);
  isMusic = state;
}

void SoundsController::SetSound(bool state) {
  engine::Preferences::SetInt("Sounds", state ? 1 : 0);
  if (state) ForgetMuted(kSoundsMutedBySpeaker);
  soundsPlayer.SetMute(!state);
  isSounds = state;
}

void SoundsController::MuteAll() {
  // Both flags are read first, because SetMusic and SetSound overwrite them.
  const bool music = isMusic, effects = isSounds;
  SetMusic(false);
  SetSound(false);
  // Remembers which channels were on. With music on and effects already off, the keys become 1 and
  // 0, and UnmuteAll later brings back the music alone.
  engine::Preferences::SetInt(kMusicMutedBySpeaker, music ? 1 : 0);
  engine::Preferences::SetInt(kSoundsMutedBySpeaker, effects ? 1 : 0);
}

void SoundsController::UnmuteAll() {
  bool music = engine::Preferences::GetInt(kMusicMutedBySpeaker) == 1;
  bool effects = engine::Preferences::GetInt(kSoundsMutedBySpeaker) == 1;
  // The speaker holds neither channel, so the player turned both off one by one; the button then
  // turns both on, as it would otherwise do nothing.
  if (!music && !effects) music = effects = true;
  if (music) SetMusic(true);
  if (effects) SetSound(true);
}

// Stops the effects only; the music has its own player and carries on.
void SoundsController::StopAllSounds() { soundsPlayer.Stop(); }

void SoundsController::AddNewSounds(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    // The given name is the key as it stands, not cut at a dot. A loaded clip replaces an effect
    // of the same name; one that fails to load leaves the old entry in place.
    if (auto clip = engine::Resources::Load<engine::AudioClip>("NewTracks/" + name)) soundsBag[name] = clip;
  }
}

}  // namespace game
