#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine::ads {
namespace {

using testing::AdsTest;
using Notes = std::vector<std::string>;

// Stands for the game beneath the advert: counts every frame on which it could read a key.
class KeyProbe : public Component {
  ENGINE_COMPONENT("KeyProbe")
 public:
  int framesWithKeys = 0;

 protected:
  void Update() override {
    if (Input::GetKeyDown("escape") || Input::GetKey("escape") || Input::GetKeyUp("escape") || Input::AnyKey() ||
        !Input::TypedText().empty())
      ++framesWithKeys;
  }
};

class OverlayTest : public AdsTest {
 protected:
  // A loaded placement put on screen; the show start has arrived.
  void ShowLoaded(const std::string& placement, PlacementKind kind) {
    LoadAndWait(placement, kind);
    Net().Show(placement, &listener);
    ASSERT_NE(Find("AdvertOverlay"), nullptr) << "the advert is on screen at once";
    Frames(2);
    ASSERT_EQ(listener.Take(), Notes{"show start " + placement});
  }
};

constexpr const char* kShort = R"({"countdownSeconds": 0.5, "loadSeconds": 0})";

// An interstitial cannot be closed, by a press or by escape, until its countdown is over.
TEST_F(OverlayTest, InterstitialClosesOnlyAfterItsCountdown) {
  StartInitialised(kShort);
  ShowLoaded("Inter", PlacementKind::Interstitial);
  EXPECT_FALSE(Net().IsLoaded("Inter"));
  EXPECT_EQ(TextAt("AdvertOverlay/Countdown"), "1");
  EXPECT_EQ(TextAt("AdvertOverlay/Label"), "Advertisement");
  EXPECT_FALSE(Interactable("AdvertOverlay/Close"));
  EXPECT_EQ(Do("click AdvertOverlay/Close"), "");
  EXPECT_EQ(Do("key escape"), "");
  Frames(3);
  EXPECT_NE(Find("AdvertOverlay"), nullptr);
  EXPECT_EQ(listener.Take(), Notes{});

  Time::timeScale = 0;  // a paused game does not stop the advert's clock
  EXPECT_EQ(Do("until AdvertOverlay/Close 0.1"), "");
  Frames(25);
  EXPECT_TRUE(Interactable("AdvertOverlay/Close"));
  EXPECT_EQ(Find("AdvertOverlay/Countdown"), nullptr) << "the close button takes the countdown's place";
  EXPECT_EQ(Do("click AdvertOverlay/Close"), "");
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
  EXPECT_EQ(listener.Take(), Notes{});
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"show complete Inter: completed"});
}

// A rewarded advert may be closed at once, but pays only when watched to the end.
TEST_F(OverlayTest, RewardedIsSkippedBeforeTheEndAndCompletedAfter) {
  StartInitialised(kShort);
  ShowLoaded("Reward", PlacementKind::Rewarded);
  EXPECT_TRUE(Interactable("AdvertOverlay/Close"));
  EXPECT_EQ(TextAt("AdvertOverlay/Countdown"), "Reward in 1 s");
  EXPECT_EQ(Do("click AdvertOverlay/Close"), "");
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"show complete Reward: skipped"});

  ShowLoaded("Reward", PlacementKind::Rewarded);
  Frames(30);
  EXPECT_EQ(TextAt("AdvertOverlay/Countdown"), "Reward earned");
  EXPECT_EQ(Do("key escape"), "");
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"show complete Reward: completed"});
}

TEST_F(OverlayTest, ShowFailsWhenNotLoadedToldToFailOrAlreadyShowing) {
  StartInitialised(kShort);
  ShowLoaded("First", PlacementKind::Rewarded);
  LoadAndWait("Second", PlacementKind::Rewarded);
  Net().Show("Second", &listener);
  Frames(2);
  EXPECT_EQ(listener.Take(), (Notes{"show failed Second: another advert is on screen"}));
  EXPECT_EQ(Do("click AdvertOverlay/Close"), "");
  Frames(2);
  listener.Take();

  WriteSettings(R"({"failShows": true, "loadSeconds": 0})");
  Net().Initialize("1", false, &listener);
  Frames(10);
  listener.Take();
  LoadAndWait("Third", PlacementKind::Interstitial);
  Net().Show("Third", &listener);
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"show failed Third: the advert could not be shown"});
}

TEST_F(OverlayTest, UnloadedShowReportsNotLoaded) {
  StartInitialised();
  Net().Show("Never", &listener);
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"show failed Never: not loaded"});
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
}

// No key reaches the game while the advert is up, nor the release of the key that closed it.
TEST_F(OverlayTest, KeysDoNotReachTheGameBeneath) {
  StartInitialised(kShort);
  auto* probe = World::Current().CreateObject("Probe")->AddComponent<KeyProbe>();
  ShowLoaded("Inter", PlacementKind::Interstitial);
  EXPECT_EQ(Do("key a"), "");
  EXPECT_EQ(Do("key escape"), "");
  Frames(30);
  ASSERT_TRUE(Interactable("AdvertOverlay/Close"));
  EXPECT_EQ(Do("key escape"), "");
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
  Frames(1);
  EXPECT_EQ(probe->framesWithKeys, 0);
  EXPECT_EQ(Do("key escape"), "");
  EXPECT_EQ(probe->framesWithKeys, 2) << "keys reach the game again once the advert is gone";
}

TEST_F(OverlayTest, PressOnThePictureIsAClick) {
  StartInitialised(kShort);
  ShowLoaded("Inter", PlacementKind::Interstitial);
  EXPECT_EQ(Do("click AdvertOverlay/Picture"), "");
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"show click Inter"});
  EXPECT_NE(Find("AdvertOverlay"), nullptr);
}

// The advert covers every scene: it stays through a scene load, and a touch anywhere stays on it.
TEST_F(OverlayTest, StaysAboveEverySceneAndTakesTheTouches) {
  StartInitialised(kShort);
  ShowLoaded("Reward", PlacementKind::Rewarded);
  World::Current().LoadScene(2);
  Frames(2);
  ASSERT_NE(Find("Canvas/Button"), nullptr);
  EXPECT_EQ(Do("click Canvas/Button"), "");
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/Button/Label"), "Clicks: 0") << "the demo's button lies under the advert";
  EXPECT_EQ(listener.Take(), Notes{});
  EXPECT_EQ(Do("click AdvertOverlay/Close"), "");
  EXPECT_EQ(Do("click Canvas/Button"), "");
  EXPECT_EQ(TextAt("Canvas/Button/Label"), "Clicks: 1");
}

// The script driver sees the advert like any other screen.
TEST_F(OverlayTest, ScriptDumpListsTheAdvert) {
  StartInitialised(kShort);
  ShowLoaded("Inter", PlacementKind::Interstitial);
  const Json dump = driver().Dump();
  bool closeListed = false, countdownListed = false;
  for (const Json& object : dump["objects"]) {
    if (object["path"] == "AdvertOverlay/Close") closeListed = object["interactable"] == false;
    if (object["path"] == "AdvertOverlay/Countdown") countdownListed = object["text"] == "1";
  }
  EXPECT_TRUE(closeListed);
  EXPECT_TRUE(countdownListed);
}

// A listener forgotten, or a world destroying the advert, leaves nothing dangling.
TEST_F(OverlayTest, ToleratesAForgottenListenerAndALostOverlay) {
  StartInitialised(kShort);
  ShowLoaded("Reward", PlacementKind::Rewarded);
  Net().Forget(&listener);
  EXPECT_EQ(Do("click AdvertOverlay/Close"), "");
  Frames(3);
  EXPECT_EQ(listener.Take(), Notes{});

  ShowLoaded("Reward", PlacementKind::Rewarded);
  World::Current().Destroy(Find("AdvertOverlay"));
  Frames(2);
  EXPECT_FALSE(Input::KeysCaptured());
  ShowLoaded("Reward", PlacementKind::Rewarded);
  app_.reset();  // the host goes with the advert up
}

}  // namespace
}  // namespace engine::ads
