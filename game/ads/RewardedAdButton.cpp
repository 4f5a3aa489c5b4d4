/*
 * Runs a button that pays coins for a rewarded advert and then rests. The wall clock decides
 * whether the button is resting, while frame time only drives the visible countdown. ReadClock
 * takes a reading and sets timerSet; the next Update weighs that reading against endTime and
 * either starts the count or ends the rest. When the count runs out the clock is read again, so a
 * count that drifted is corrected before the button is freed.
 */
#include "game/ads/RewardedAdButton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdLabels.h"
#include "game/ads/TimeSpanText.h"
#include "game/ads/WallTimeText.h"
#include "game/core/GameController.h"

namespace game {
namespace {

constexpr const char* kEndTimeKey = "endTime";
// Must stay a valid time span, since CoolDownOf dereferences its parsed value without a check.
constexpr const char* kDefaultDelay = "00:00:10";

// The delay setting as a time span. A value that is none takes the default delay; the warning comes
// once per value, not once per button.
std::chrono::milliseconds CoolDownOf(const std::string& setting) {
  if (const auto span = ParseTimeSpan(setting)) return *span;
  static std::string reported;
  if (reported != setting) {
    reported = setting;
    engine::log::Warning(std::string("Game settings: delayBetweenAds '") + setting + "' is not a time span, using " +
                         kDefaultDelay);
  }
  return *ParseTimeSpan(kDefaultDelay);
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void RewardedAdButton::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "timeLabel", timeLabel);
  context.Bind(fields, "textLabel", textLabel);
  context.Bind(fields, "icon", icon);
  context.Bind(fields, "noConnection", noConnection);
  context.Bind(fields, "timer", timer);
  isFullLabel = engine::fields::Bool(fields, "isFullLabel", isFullLabel);
}

// OnEnable and Update do nothing until ready is set here, so a button created before the settings
// are ready stays inert.
void RewardedAdButton::Awake() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) return;
  ready = true;
  timeBtwnADs = controller->DelayBetweenAds();
  coolDown = CoolDownOf(timeBtwnADs);
  adButton = GetComponent<engine::ui::Button>();
  if (adButton) adButton->onClick().AddListener([this] { ShowAd(); });
  // A missing or unreadable end becomes the earliest possible time, which counts as a rest long
  // over.
  endTime = ParseWallTime(engine::Preferences::GetString(kEndTimeKey)).value_or(engine::platform::WallTime::min());
  CheckAd();
}

void RewardedAdButton::OnEnable() {
  if (!ready) return;
  GameController& controller = *GameController::Instance();
  // The count stands still while the button is hidden, so the old one is dropped and CheckAd below
  // starts afresh from the clock.
  countIsReady = false;
  isADseen = false;
  SetWaiting(false);
  if (controller.ads) controller.ads->PrepareRewarded();
  if (textLabel) {
    const int reward = controller.ads ? controller.ads->RewardAmount() : controller.CoinsAdReward();
    textLabel->SetText(OfferLabel(isFullLabel, controller.GetLocalizedValue(LocalizationItemType::get), reward,
                                  controller.GetLocalizedValue(LocalizationItemType::coins)));
  }
  CheckAd();
}

void RewardedAdButton::Update() {
  if (!ready) return;
  if (isADseen && timerSet) {
    if (CoolingDown()) {
      _remainingTime = endTime - currentTime;
      tcounter = static_cast<double>(_remainingTime.count());
      countIsReady = true;
    } else {
      isADseen = false;
    }
  } else if (!loading) {
    MakeUsable();
  }
  if (!countIsReady) return;
  // Marks the reading as used, so the following frames go on counting down instead of starting
  // again from the same remaining time.
  timerSet = false;
  tcounter -= engine::Time::unscaledDeltaTime * 1000.0;
  // Has to come after the branches above: on later frames of the countdown timerSet is false, so
  // MakeUsable has just run in this same frame and this undoes it.
  Lock();
  Timeformat = CountdownLabel(tcounter);
  if (timeLabel) timeLabel->SetText(Timeformat);
  if (tcounter <= 0) {
    // The frame count has run out: the next frame weighs the real clock against the end.
    countIsReady = false;
    ReadClock();
  }
}

void RewardedAdButton::CheckAd() {
  ReadClock();
  if (CoolingDown()) {
    isADseen = true;
  } else {
    MakeUsable();
  }
}

void RewardedAdButton::ShowAd() {
  StartLoading();
  GameController* controller = GameController::Instance();
  AdsController* ads = controller ? controller->ads.Get() : nullptr;
  if (!ads) {
    SetWaiting(false);
    return;
  }
  const engine::Ref<RewardedAdButton> self(this);
  // Copied so that the end of the rest can be worked out and stored even when the button no longer
  // exists.
  const std::chrono::milliseconds rest = coolDown;
  ads->ShowRewarded([self, rest](RewardedStatus status) {
    GameController* game = GameController::Instance();
    if (!game) return;
    // The advert was paid for by the player's time: the reward stands even if the button is gone.
    engine::platform::WallTime end{};
    if (status.isWatched) {
      game->EarnCoins(status.rewardAmount, true);
      end = engine::platform::WallClockNow() + rest;
      engine::Preferences::SetString(kEndTimeKey, FormatWallTime(end));
    }
    if (RewardedAdButton* button = self.Get()) {
      button->SetWaiting(false);
      if (status.isWatched) {
        // Read after the end was computed, so the time left cannot exceed the cool-down unless the
        // clock is set back. An earlier reading could leave slightly more than one cool-down,
        // which CoolingDown rejects.
        button->ReadClock();
        button->endTime = end;
        button->isADseen = true;
      }
    }
    if (game->ads) game->ads->PrepareRewarded();
  });
}

void RewardedAdButton::StartLoading() {
  timerSet = false;
  SetWaiting(true);
  Show(timer, false);
}

void RewardedAdButton::ReadClock() {
  currentTime = engine::platform::WallClockNow();
  timerSet = true;
}

// With a cool-down of 10 seconds, an end 4 seconds ahead counts as resting and an end an hour
// ahead does not. The first comparison also keeps the earliest-time default out of the
// subtraction, which would overflow.
bool RewardedAdButton::CoolingDown() const { return currentTime < endTime && endTime - currentTime <= coolDown; }

void RewardedAdButton::MakeUsable() {
  if (adButton) adButton->SetInteractable(true);
  Show(timer, false);
  Show(icon, true);
}

void RewardedAdButton::Lock() {
  if (adButton) adButton->SetInteractable(false);
  Show(timer, true);
  Show(icon, false);
}

// The loading flag keeps Update from making the button usable while an advert is awaited.
void RewardedAdButton::SetWaiting(bool waiting) {
  Show(noConnection, waiting);
  Show(icon, !waiting);
  loading = waiting;
}

}  // namespace game
