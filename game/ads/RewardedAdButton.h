#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Clock.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// Turns the button it sits on into an offer of coins for a rewarded advert. After each paid advert
// the button rests for the settings' delay and shows the time left; the end of that rest is kept in
// the preference "endTime", which every such button reads when it is created, so it outlasts
// screens and restarts. States: usable → (press) waiting → (watched) cooling down → usable; an
// advert that was not watched, or none at all, goes from waiting straight back to usable.
class RewardedAdButton : public engine::Component {
  ENGINE_COMPONENT("RewardedAdButton")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // Reads the clock and decides between cooling down and usable.
  void CheckAd();
  // Shows a rewarded advert; a watched one pays the reward and starts the cool-down.
  void ShowAd();
  // The waiting state with the countdown off, as while an advert is being fetched.
  void StartLoading();

  engine::Ref<engine::ui::Text> timeLabel;
  engine::Ref<engine::ui::Text> textLabel;
  engine::Ref<engine::Object> icon;
  engine::Ref<engine::Object> noConnection;
  engine::Ref<engine::Object> timer;
  bool isFullLabel = false;
  engine::Ref<engine::ui::Button> adButton;
  std::string timeBtwnADs;
  bool isADseen = false;
  double tcounter = 0;
  engine::platform::WallTime currentTime;
  std::chrono::milliseconds _remainingTime{0};
  engine::platform::WallTime endTime = engine::platform::WallTime::min();
  std::string Timeformat;
  bool timerSet = false;
  bool countIsReady = false;
  bool loading = false;

 protected:
  // Set-up, once, when the button is first shown.
  void Awake() override;
  // Refresh, each time the button is shown.
  void OnEnable() override;
  // The countdown.
  void Update() override;

 private:
  void ReadClock();
  // The stored end is ahead, and no further ahead than one whole cool-down (a clock set back
  // would otherwise lock the button for as long as it went back).
  bool CoolingDown() const;
  void MakeUsable();
  void Lock();
  void SetWaiting(bool waiting);

  bool ready = false;
  std::chrono::milliseconds coolDown{0};
};

}  // namespace game
