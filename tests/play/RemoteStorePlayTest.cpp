#include <chrono>
#include <functional>
#include <string>

#include "game/menus/LoadingCircle.h"
#include "game/popups/GenericPopupController.h"
#include "tests/play/RemoteStoreFixture.h"

namespace {

using game::LevelStateController;

const char* const kWinContinue = "Canvas/Popups/WinPopup/Continue";
const std::string kFruitPictures = "/Downloads/content/food/fruit_veg/";

// Plays levels whose pictures come from a web content store, as a player would.
class RemoteStorePlayTest : public RemoteStoreFixture {
 protected:
  // Runs frames until `done` holds; false when it has not after a minute of wall-clock time. The
  // store answers over a real connection, so only a real clock bounds the wait.
  bool RunUntilReal(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      app_->RunFrame();
    }
    return true;
  }

  // Runs frames until `done` holds; false when it has not within `seconds` of game time.
  bool RunUntilGameTime(const std::function<bool()>& done, int seconds) {
    for (int frame = 0; frame < seconds * 60 && !done(); ++frame) app_->RunFrame();
    return done();
  }

  bool Booted() const { return Controller().IsDataReady() && Controller().LoadingScreenClosed(); }
  bool Playable() const { return Screen() && !Screen()->Letters().empty() && !LevelStateController::isPaused; }
  bool ErrorShown() const { return Find(kPopup) != nullptr; }
  bool CircleShown() const { return engine::World::Current().FindObjectOfType<game::LoadingCircle>() != nullptr; }

  // Boots from the store and opens the fruit category's current level.
  void BootAndOpenFruit() {
    ASSERT_TRUE(RunUntilReal([&] { return Booted(); })) << "the boot from the store never ended";
    OpenLevelAfterBoot("fruit_veg");
  }

  // Waits until the next level can be played, or says what the continue step showed instead.
  void WaitForTheNextLevel(int index) {
    ASSERT_TRUE(RunUntilReal([&] { return (Playable() && LevelStateController::currentLevel.index == index) || ErrorShown(); }))
        << "level " << index << " never opened";
    ASSERT_FALSE(ErrorShown()) << "level " << index << " opened the error popup: " << PopupMessage();
  }
};

// Whatever the pace, every level opens: a picture not preloaded yet is fetched when the player
// goes on, and a reload starts nothing over that a long run would use up.
TEST_F(RemoteStorePlayTest, TwelveLevelsInARowAtAPlayersPaceWithAReloadAfterTheSixth) {
  PublishStore();
  LanguageChosen();
  ASSERT_TRUE(Start());
  BootAndOpenFruit();
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(LevelStateController::currentLevel.index, level);
    ASSERT_EQ(Do("wait 3.5"), "");
    Type(LevelStateController::rightAnswerNoSpaces);
    ASSERT_EQ(Do(std::string("until ") + kWinContinue + " 5"), "");
    ASSERT_EQ(Do("wait 3"), "");
    if (level == 6) {
      Controller().Reload();
      ASSERT_TRUE(RunUntilReal([&] { return engine::World::Current().activeScene().buildIndex() == 0 && Booted(); }));
      OpenLevelAfterBoot("fruit_veg");
      continue;
    }
    if (level == 12) break;
    ASSERT_EQ(Do(std::string("click ") + kWinContinue), "");
    WaitForTheNextLevel(level + 1);
  }
  EXPECT_EQ(SavedRecord("fruit_veg")["currentLevel"], 13);
  for (int level = 2; level <= 12; ++level) {
    EXPECT_GE(Gets(kFruitPictures + std::to_string(level) + ".png"), 1) << level;
  }
}

struct ContinueFetchCase {
  const char* name;
  int status;  // the store's answer for the next picture
  friend void PrintTo(const ContinueFetchCase& c, std::ostream* out) { *out << c.name; }
};

class ContinueFetchTest : public RemoteStorePlayTest, public ::testing::WithParamInterface<ContinueFetchCase> {};

INSTANTIATE_TEST_SUITE_P(RemoteStore, ContinueFetchTest,
                         ::testing::Values(ContinueFetchCase{"Served", 200}, ContinueFetchCase{"Missing", 404}),
                         [](const ::testing::TestParamInfo<ContinueFetchCase>& info) { return info.param.name; });

// A player who goes on before the next picture was preloaded waits behind the loading circle
// while it comes; one the store does not have shows the error popup, as ever.
TEST_P(ContinueFetchTest, AQuickPlayerGetsTheNextPictureAtContinue) {
  PublishStore();
  LanguageChosen();
  const std::string next = kFruitPictures + "2.png";
  if (GetParam().status != 200) {
    server_.SetRoute(next, {GetParam().status, "not found", ""});
    ExpectLogged("HTTP request failed: " + server_.Url(next));
    ExpectLogged("HTTP error: " + server_.Url(next));
  }
  ASSERT_TRUE(Start());
  BootAndOpenFruit();
  Type(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do(std::string("until ") + kWinContinue + " 5"), "");
  ASSERT_EQ(Gets(next), 0) << "the picture was preloaded before the player went on";
  // A quick player taps Continue until it answers, well before the preload's wait is over.
  ASSERT_TRUE(RunUntilGameTime(
      [&] { return Do(std::string("click ") + kWinContinue).empty() && CircleShown(); }, 3));
  ASSERT_EQ(Do(std::string("click ") + kWinContinue), "") << "a second press while waiting";

  if (GetParam().status == 200) {
    WaitForTheNextLevel(2);
  } else {
    ASSERT_TRUE(RunUntilReal([&] { return ErrorShown(); }));
    Frames(2);
    EXPECT_EQ(PopupMessage(), Controller().LoadingSettings().getFileNotFoundMessage("english"));
    EXPECT_FALSE(Controller().popup()->CanBeClosed());
  }
  EXPECT_FALSE(CircleShown());
  EXPECT_EQ(Gets(next), 1);
}

}  // namespace
