#include <string>

#include "engine/audio/AudioClip.h"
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

// The menu and the level screen each loop their own track; a level after a level keeps it going.
TEST_F(MusicTest, EachScreenLoopsItsOwnTrack) {
  OpenLevel("fruit_veg");
  Frames(2);
  EXPECT_EQ(Track().rfind("music_play", 0), 0u) << Track();
  EXPECT_TRUE(Sounds().musicPlayer.loop());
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
