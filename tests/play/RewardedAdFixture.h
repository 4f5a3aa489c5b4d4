#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "game/popups/MonetizationPopup.h"
#include "tests/play/AdsPlayFixture.h"

// Plays the rewarded adverts of the level screen with the test advertising network on, under a
// wall clock that moves with the frames (and on across restarts), so cool-downs run in frame time.
class RewardedAdTest : public AdsPlayFixture {
 protected:
  static inline const std::string kWin = "Canvas/Popups/WinPopup";
  static inline const std::string kSimple = "Canvas/Popups/SimpleWinPopup/Panel";
  static inline const std::string kHintsAd = "Canvas/Popups/HintsPopup/Buttons/Extras/WatchAd";
  static inline const std::string kClose = "AdvertOverlay/Close";
  static constexpr int64_t kStartOfClock = 1'900'000'000'000;  // 2030-03-17, far from the machine's own clock

  void SetUp() override {
    AdsPlayFixture::SetUp();
    UseTestEconomy();
    // Nothing here is judged by its pixels; a small screen keeps the long rests quick.
    width_ = 270;
    height_ = 480;
    engine::platform::SetWallClockSource([this] { return Now(); });
  }
  void TearDown() override {
    AdsPlayFixture::TearDown();
    engine::platform::SetWallClockSource({});
  }

  engine::platform::WallTime Now() const {
    return engine::platform::WallTime(
        std::chrono::milliseconds(kStartOfClock + clockShift_ + std::llround(engine::Time::unscaledTime * 1000)));
  }
  // Moves the wall clock without a frame passing, as a player changing the device's time.
  void TurnClock(std::chrono::milliseconds by) { clockShift_ += by.count(); }

  // Adverts on through the test network (filled at once, half a second to load, a one-second
  // countdown) with the multiply offer, and the settings `more` on top.
  void AdsOn(const std::vector<std::pair<const char*, nlohmann::ordered_json>>& more = {},
             const std::string& network = R"({"fillRate": 1, "loadSeconds": 0.5, "countdownSeconds": 1})") {
    std::vector<std::pair<const char*, nlohmann::ordered_json>> settings{{"multipleCoinsAdReward", true}};
    settings.insert(settings.end(), more.begin(), more.end());
    EnableAds(settings, nlohmann::json::parse(network));
  }

  // A restart of the game on the same folder; the wall clock goes on from where it was.
  bool RestartLater() {
    clockShift_ += std::llround(engine::Time::unscaledTime * 1000);
    return Restart();
  }

  // Sits through the advert on screen to its end and closes it.
  void Watch() {
    ASSERT_EQ(Do("until " + kClose + " 5"), "");
    ASSERT_EQ(Do("wait 1.2"), "");
    ASSERT_EQ(Do("click " + kClose), "");
    Frames(3);
  }
  // Closes the advert on screen at once.
  void Skip() {
    ASSERT_EQ(Do("until " + kClose + " 5"), "");
    ASSERT_EQ(Do("click " + kClose), "");
    Frames(3);
  }

  // Solves the first fruit level (reward 60) and waits until its win screen has counted the coins.
  void WinFirstLevel(const std::string& screen) {
    OpenLevel("fruit_veg");
    Type(game::LevelStateController::rightAnswerNoSpaces);
    ASSERT_EQ(Do("until " + screen + "/Continue 5"), "");
    Frames(90);
  }

  // Opens the coins popup from the top bar; the path of its advert button.
  std::string OpenCoinsPopup() {
    EXPECT_EQ(Do("click Canvas/Game/TopMenu/Coins"), "");
    Frames(30);
    auto* popup = engine::World::Current().FindObjectOfType<game::MonetizationPopup>();
    return popup ? popup->gameObject().Path() + "/WatchAd" : "<no coins popup>";
  }
  void CloseCoinsPopup() {
    ASSERT_EQ(Do("key escape"), "");
    Frames(30);
  }

  bool Shown(const std::string& path) const { return Find(path) != nullptr; }
  bool Pressable(const std::string& path) const {
    engine::Object* object = FindAny(path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    return button && button->interactable();
  }
  int Coins() const { return Controller().Coins; }

  int64_t clockShift_ = 0;
};
