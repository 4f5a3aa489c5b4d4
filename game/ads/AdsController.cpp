/*
 * Turns the game's prepare and show requests into calls on the advertising network, and the
 * network's notifications into answers to the stored callbacks. A prepare call loads a placement
 * and retries failures; the load notification raises a ready flag, which the matching show call
 * uses up, so another preparation has to come before the next show. Awake has to run with the game
 * settings ready first, because it copies the placement ids that the load calls send and the
 * notifications are matched against. Adverts are loaded and shown only while the current vendor is
 * Unity Ads; under the other vendor a show answers at once that nothing was shown.
 */
#include "game/ads/AdsController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Screen.h"
#include "game/core/GameController.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "game/popups/DataPageAddress.h"

namespace game {
namespace {

using engine::ads::Network;
using engine::ads::PlacementKind;

// Calls a pending one-shot callback and forgets it. It is taken out first, so the callback may
// start a new call of the same operation and store its own.
template <class F, class... Args>
void CallOnce(F& callback, Args&&... args) {
  // An empty callback is ordinary: callers may leave theirs out, and one already answered is empty
  // too.
  if (!callback) return;
  F taken = std::move(callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
  // the next notification could find something left to call.
  callback = nullptr;
  taken(std::forward<Args>(args)...);
}

// Null until the game controller exists and its settings are ready, so each caller needs its own
// answer for that case.
const GameSettings* Settings() {
  const GameController* controller = GameController::Instance();
  return controller && controller->IsSettingsReady() ? &controller->GameSettings() : nullptr;
}

}  // namespace

// The network holds this object as its listener and the data page source captures it, so both are
// detached before the object goes.
AdsController::~AdsController() {
  Network().Forget(this);
  DataPageAddress::SetSource({});
}

// Without settings this stops before the network is initialised: the placement ids stay empty and
// no data page source is installed.
void AdsController::Awake() {
  currentVendor = AdVendor::UnityAds;
  const GameSettings* settings = Settings();
  if (!settings) {
    engine::log::Error("The advertising controller needs the game settings");
    return;
  }
  unityAdsId = settings->unityAdsGooglePlay;
  unityAdsInterstitialId = settings->unityAdsAndroidInterstitialID;
  unityAdsRewardedId = settings->unityAdsAndroidRewardedID;
  unityAdsBannerId = settings->unityAdsAndroidBannerID;
  adMobInterstitialId = settings->adMobAndroidInterstitialID;
  adMobRewardedId = settings->adMobAndroidRewardedID;
  adMobBannerId = settings->adMobAndroidBannerID;

  Network().Initialize(unityAdsId, testMode, this);
  Network().SetBannerPosition(settings->bannerOnTop ? engine::ads::BannerPosition::TopCenter
                                                    : engine::ads::BannerPosition::BottomCenter);
  // Non-personalised adverts mean that consent is withheld, hence "false" for a setting that is
  // on; SetNPA inverts its argument in the same way.
  if (settings->nonpersonalizedAds) Network().SetMetaData("gdpr", "consent", "false");

  // The network holds the player's data, so it is the one to say where the player can see it.
  DataPageAddress::SetSource([this](DataPageAddress::Answer onUrl, DataPageAddress::Answer onFailure) {
    // Both answers are stored before the request goes out, so they are in place however soon the
    // network replies.
    dataPageUrlAnswer = std::move(onUrl);
    dataPageFailureAnswer = std::move(onFailure);
    Network().RequestDataPageUrl(this);
  });
}

// Before the settings are ready the amount is the one a default-constructed GameSettings carries.
int AdsController::RewardAmount() const {
  const GameSettings* settings = Settings();
  return settings ? settings->coinsAdReward : GameSettings{}.coinsAdReward;
}

int AdsController::BannerHeightInPixels() const {
  if (currentVendor == AdVendor::Admob) return 50;
  return engine::ui::Screen::WindowSize().x >= 768 ? 50 : 90;
}

// Exactly one enabled network is taken as it is. With both enabled, with neither, or without
// settings, the vendor is drawn at random.
void AdsController::UpdateVendor() {
  const GameSettings* settings = Settings();
  const bool unity = settings && settings->unityAds;
  const bool adMob = settings && settings->adMob;
  if (unity && !adMob) {
    currentVendor = AdVendor::UnityAds;
  } else if (adMob && !unity) {
    currentVendor = AdVendor::Admob;
  } else {
    currentVendor = engine::Random::Range(0, 2) == 1 ? AdVendor::Admob : AdVendor::UnityAds;
  }
}

// The callback is stored before the ready check, so an advert already loaded and one still to come
// are answered through the same field. An advert already loaded is reported before this call
// returns, and callers must be able to take that.
void AdsController::PrepareInterstitial(Callback callBack) {
  prepareInterstitialCallback = std::move(callBack);
  if (currentVendor == AdVendor::UnityAds && IsUnityAdsInterstitialReady) {
    CallOnce(prepareInterstitialCallback, true);
    return;
  }
  LoadInterstitial();
}

void AdsController::PrepareRewarded(Callback callBack) {
  prepareRewardedCallback = std::move(callBack);
  if (currentVendor == AdVendor::UnityAds && IsUnityAdsRewardedReady) {
    CallOnce(prepareRewardedCallback, true);
    return;
  }
  LoadRewarded();
}

void AdsController::PrepareBanner(Callback callBack) {
  prepareBannerCallback = std::move(callBack);
  if (currentVendor == AdVendor::UnityAds && (IsUnityAdsBannerReady || Network().IsBannerLoaded())) {
    CallOnce(prepareBannerCallback, true);
    return;
  }
  LoadBanner();
}

// No AdMob SDK is built in: under that vendor the attempt is counted, nothing loads and the
// preparation callback stays pending.
void AdsController::LoadInterstitial() {
  // Counted on each load, first or repeated, because OnAdFailedToLoad compares this count with the
  // limit to decide whether to try again.
  ++interstitialPrepareAttempts;
  if (currentVendor == AdVendor::UnityAds) Network().Load(unityAdsInterstitialId, PlacementKind::Interstitial, this);
}

void AdsController::LoadRewarded() {
  ++rewardedPrepareAttempts;
  if (currentVendor == AdVendor::UnityAds) Network().Load(unityAdsRewardedId, PlacementKind::Rewarded, this);
}

void AdsController::LoadBanner() {
  ++bannerPrepareAttempts;
  if (currentVendor == AdVendor::UnityAds) Network().LoadBanner(unityAdsBannerId, BannerHeightInPixels(), this);
}

void AdsController::ShowInterstitial(Callback callBack) {
  interstitialCallback = std::move(callBack);
  // Readiness is read before the flag is cleared below. Clearing it spends the loaded advert, and
  // resetting the count gives the next preparation its full number of attempts.
  const bool ready = currentVendor == AdVendor::UnityAds && IsUnityAdsInterstitialReady;
  interstitialPrepareAttempts = 0;
  IsUnityAdsInterstitialReady = false;
  if (ready) {
    Network().Show(unityAdsInterstitialId, this);
  } else {
    CallOnce(interstitialCallback, false);
  }
}

void AdsController::ShowRewarded(RewardedCallback callBack) {
  rewardedCallback = std::move(callBack);
  const bool ready = currentVendor == AdVendor::UnityAds && IsUnityAdsRewardedReady;
  rewardedPrepareAttempts = 0;
  IsUnityAdsRewardedReady = false;
  if (ready) {
    Network().Show(unityAdsRewardedId, this);
  } else {
    // The default status means not watched and no coins, so a caller needs no separate path for an
    // advert that was unavailable.
    CallOnce(rewardedCallback, RewardedStatus{});
  }
}

void AdsController::ShowBanner(Callback bannerCallBack, std::function<void()> closeCallback) {
  bannerCallback = std::move(bannerCallBack);
  closeBannerCallback = std::move(closeCallback);
  // The callback hears whether the banner goes on screen, so nothing makes room for a banner that
  // the network no longer holds.
  const bool show = currentVendor == AdVendor::UnityAds && IsUnityAdsBannerReady && Network().IsBannerLoaded();
  IsUnityAdsBannerReady = false;
  if (show) Network().ShowBanner(unityAdsBannerId, this);
  // Answers at once instead of waiting for OnBannerShown. The close callback stays stored until
  // OnBannerHidden.
  CallOnce(bannerCallback, show);
}

// Besides hiding the banner this gives the level screen its default layout back; outside a level
// there is no such canvas and that step is skipped.
void AdsController::KillBanner() {
  Network().HideBanner(true);
  IsUnityAdsBannerReady = false;
  if (auto* layout = engine::World::Current().FindObjectOfType<GameSceneCanvasBehavior>()) layout->DefaultSize();
}

// The preference and the network are updated even when the settings are not ready; only the copy
// in the settings waits for them.
void AdsController::SetNPA(bool state) {
  engine::Preferences::SetInt("gdpr", state ? 1 : 0);
  if (GameController* controller = GameController::Instance(); controller && controller->IsSettingsReady()) {
    controller->SetNonpersonalizedAds(state);
  }
  Network().SetMetaData("gdpr", "consent", state ? "false" : "true");
}

void AdsController::OnInitializationComplete() { IsUnityAdsInitialized = true; }

void AdsController::OnInitializationFailed(const std::string& message) {
  IsUnityAdsInitialized = false;
  engine::log::Warning("The advertising network failed to initialise: " + message);
}

void AdsController::OnAdLoaded(const std::string& placementId) {
  if (placementId == unityAdsInterstitialId) {
    interstitialPrepareAttempts = 0;
    IsUnityAdsInterstitialReady = true;
    CallOnce(prepareInterstitialCallback, true);
  }
  if (placementId == unityAdsRewardedId) {
    rewardedPrepareAttempts = 0;
    IsUnityAdsRewardedReady = true;
    CallOnce(prepareRewardedCallback, true);
  }
}

// Loads again until the limit is reached, leaving the caller's callback pending meanwhile. With a
// limit of 5, the first load sets the count to 1, failures at 1 to 4 each start another load, and
// the failure at 5 resets the count and answers false.
void AdsController::OnAdFailedToLoad(const std::string& placementId, const std::string& message) {
  engine::log::Warning("Advert " + placementId + " failed to load: " + message);
  if (placementId == unityAdsInterstitialId) {
    if (interstitialPrepareAttempts >= InterstitialAttempts) {
      interstitialPrepareAttempts = 0;
      CallOnce(prepareInterstitialCallback, false);
    } else {
      LoadInterstitial();
    }
  }
  if (placementId == unityAdsRewardedId) {
    if (rewardedPrepareAttempts >= RewardedAttempts) {
      rewardedPrepareAttempts = 0;
      CallOnce(prepareRewardedCallback, false);
    } else {
      LoadRewarded();
    }
  }
}

void AdsController::OnShowStart(const std::string&) {}
void AdsController::OnShowClick(const std::string&) {}

void AdsController::OnShowComplete(const std::string& placementId, engine::ads::ShowCompletion completion) {
  if (placementId == unityAdsInterstitialId) {
    interstitialPrepareAttempts = 0;
    IsUnityAdsInterstitialReady = false;
    CallOnce(interstitialCallback, true);
  }
  if (placementId == unityAdsRewardedId) {
    // A player who has just sat through a rewarded advert is not shown the interstitial too.
    interstitialPrepareAttempts = 0;
    // ShowRewarded has already cleared the rewarded flag and count, so only the interstitial's are
    // cleared here; another interstitial has to be prepared before one can show.
    IsUnityAdsInterstitialReady = false;
    // The amount is filled in even when the advert was not completed, so receivers must check
    // isWatched before paying.
    CallOnce(rewardedCallback, RewardedStatus{completion == engine::ads::ShowCompletion::Completed, RewardAmount()});
  }
}

void AdsController::OnShowFailure(const std::string& placementId, const std::string& message) {
  engine::log::Warning("Advert " + placementId + " failed to show: " + message);
  if (placementId == unityAdsInterstitialId) {
    interstitialPrepareAttempts = 0;
    IsUnityAdsInterstitialReady = false;
    CallOnce(interstitialCallback, false);
  }
  if (placementId == unityAdsRewardedId) {
    rewardedPrepareAttempts = 0;
    IsUnityAdsRewardedReady = false;
    CallOnce(rewardedCallback, RewardedStatus{false, 0});
  }
}

void AdsController::OnBannerLoaded() {
  bannerPrepareAttempts = 0;
  IsUnityAdsBannerReady = true;
  CallOnce(prepareBannerCallback, true);
}

// The banner is taken down and the layout restored before any retry, so the level keeps no room
// for a banner that failed. The retry limit works as in OnAdFailedToLoad.
void AdsController::OnBannerError(const std::string& message) {
  engine::log::Warning("The banner failed to load: " + message);
  KillBanner();
  if (bannerPrepareAttempts < BannerAttempts) {
    LoadBanner();
    return;
  }
  IsUnityAdsBannerReady = false;
  bannerPrepareAttempts = 0;
  CallOnce(prepareBannerCallback, false);
}

// ShowBanner normally has answered already and this finds the callback empty. If the network
// reports while ShowBanner is still running, the answer is given here and the later one does
// nothing.
void AdsController::OnBannerShown() { CallOnce(bannerCallback, true); }

void AdsController::OnBannerHidden() {
  CallOnce(closeBannerCallback);
  KillBanner();
}

void AdsController::OnDataPageUrl(const std::string& url) {
  // Only one of the two answers may be given, so the other is dropped. It is dropped before the
  // call, because the callback may start a new request that stores a fresh pair.
  dataPageFailureAnswer = nullptr;
  CallOnce(dataPageUrlAnswer, url);
}

void AdsController::OnDataPageUrlFailed(const std::string& reason) {
  dataPageUrlAnswer = nullptr;
  CallOnce(dataPageFailureAnswer, reason);
}

}  // namespace game
