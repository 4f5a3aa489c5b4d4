#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/assets/AssetFolders.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/services/SoundsController.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

class MusicTest : public LevelPlayFixture {
 protected:
  static game::SoundsController& Sounds() { return *game::SoundsController::instance(); }
  static std::string Track() {
    const auto& clip = Sounds().musicPlayer.clip();
    return clip ? clip->name() : "<no clip>";
  }
  // Runs frames until the shared controller has started (a reloaded menu brings a new one).
  void UntilStarted() {
    for (int frame = 0; frame < 120 && !(game::SoundsController::instance() && Sounds().IsStarted()); ++frame)
      Frames(1);
    ASSERT_TRUE(Sounds().IsStarted());
  }
};

// The menu and the level screen each loop their own track, streamed rather than decoded whole;
// a level after a level keeps it going.
TEST_F(MusicTest, EachScreenLoopsItsOwnTrack) {
  OpenLevel("fruit_veg");
  Frames(2);
  EXPECT_EQ(Track().rfind("music_play", 0), 0u) << Track();
  EXPECT_TRUE(Sounds().musicPlayer.loop());
  EXPECT_TRUE(Sounds().musicPlayer.isPlaying());
  for (const auto& scene : {"StartMenu", "Level"}) {
    const auto& clip = Sounds().MusicForScene(scene);
    ASSERT_TRUE(clip) << scene;
    EXPECT_NE(clip->music(), nullptr) << scene;
    EXPECT_EQ(clip->chunk(), nullptr) << scene;
  }
  const auto playing = Sounds().musicPlayer.clip();
  engine::World::Current().LoadScene(1);
  Frames(3);
  EXPECT_EQ(Sounds().musicPlayer.clip(), playing);

  engine::World::Current().LoadScene(0);
  Frames(1);
  UntilStarted();
  Frames(1);
  EXPECT_EQ(Track().rfind("music_menu", 0), 0u) << Track();
  EXPECT_TRUE(Sounds().musicPlayer.loop());
}

// Music switched off stays silent through the change of track.
TEST_F(MusicTest, SwitchedOffMusicStaysMutedOnTheLevelScreen) {
  ASSERT_TRUE(Start());
  engine::Preferences::SetInt("Music", 0);
  ASSERT_TRUE(BootToEnd());
  UntilStarted();
  EXPECT_TRUE(Sounds().musicPlayer.mute());
  EXPECT_EQ(Track().rfind("music_menu", 0), 0u) << Track();
  OpenLevelAfterBoot("fruit_veg");
  Frames(2);
  EXPECT_EQ(Track().rfind("music_play", 0), 0u) << Track();
  EXPECT_TRUE(Sounds().musicPlayer.mute());
  EXPECT_FALSE(Sounds().isMusic);
}

}  // namespace

namespace {

// Every shipped effect is held as stored (the device plays the clips' own format), so starting one
// converts nothing; and a named effect really takes a mixer channel.
TEST_F(MusicTest, EffectsAreKeptInTheirOwnFormatAndPlay) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  UntilStarted();
  ASSERT_FALSE(Sounds().soundsBag.empty());
  for (const auto& [name, clip] : Sounds().soundsBag) {
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    const std::string file = engine::assets::AssetFile("Sounds/" + clip->name()).string();
    ASSERT_TRUE(SDL_LoadWAV(file.c_str(), &spec, &samples, &length)) << file;
    SDL_FreeWAV(samples);
    ASSERT_NE(clip->chunk(), nullptr) << name;
    EXPECT_EQ(clip->chunk()->alen, length) << name;
  }
  Sounds().StopAllSounds();
  EXPECT_FALSE(Sounds().soundsPlayer.isPlaying());
  Sounds().PlaySound("blup");
  EXPECT_TRUE(Sounds().soundsPlayer.isPlaying());
  EXPECT_TRUE(Sounds().musicPlayer.isPlaying()) << "an effect never stops the music";
}

// A track that cannot be opened is reported once; its scene falls back to the main music and the
// game goes on.
TEST_F(MusicTest, AMissingTrackIsReportedOnceAndTheMainMusicServes) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  ExpectLogged("Cannot read audio clip");
  const size_t before = Logged().size();
  game::SoundsController controller;
  engine::TemplateContext context("test", [](std::string_view) -> engine::Object* { return nullptr; });
  controller.Deserialize(engine::Json::parse(R"({"music": "Sounds/music_menu.wav",
      "sceneMusic": {"Level": "Sounds/no_such_track.wav"}})"), context);
  EXPECT_EQ(Logged().size(), before + 1);
  ASSERT_TRUE(controller.MusicForScene("Level"));
  EXPECT_EQ(controller.MusicForScene("Level")->name(), "music_menu.wav");
  Frames(2);
  EXPECT_TRUE(Sounds().musicPlayer.isPlaying());
}

}  // namespace
