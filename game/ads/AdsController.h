#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "game/ads/AdVendor.h"
#include "game/ads/RewardedStatus.h"

namespace game {

// The game's one front to advertising: interstitials between levels, rewarded adverts that pay
// coins, and the level screen's banner. Every callback is one-shot: stored, called at most once,
// then forgotten; a newer call of the same operation replaces one still pending. Lives on the game
// controller's object for the whole run, created at boot when a network is switched on.
class AdsController : public engine::Component, public engine::ads::AdListener {
  ENGINE_COMPONENT("AdsController")

 public:
  using Callback = std::function<void(bool)>;
  using RewardedCallback = std::function<void(RewardedStatus)>;

  static constexpr int InterstitialAttempts = 5;
  static constexpr int RewardedAttempts = 5;
  static constexpr int BannerAttempts = 5;

  ~AdsController() override;

  int RewardAmount() const;
  int BannerHeightInPixels() const;

  void UpdateVendor();
  void PrepareInterstitial(Callback callBack = {});
  void ShowInterstitial(Callback callBack = {});
  void PrepareRewarded(Callback callBack = {});
  void ShowRewarded(RewardedCallback callBack = {});
  void PrepareBanner(Callback prepareBannerCallback = {});
  void ShowBanner(Callback bannerCallBack = {}, std::function<void()> closeBannerCallback = {});
  void KillBanner();
  void SetNPA(bool state);

  // Network notifications.
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& message) override;
  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, engine::ads::ShowCompletion completion) override;
  void OnShowFailure(const std::string& placementId, const std::string& message) override;
  void OnBannerLoaded() override;
  void OnBannerError(const std::string& message) override;
  void OnBannerShown() override;
  void OnBannerHidden() override;
  void OnDataPageUrl(const std::string& url) override;
  void OnDataPageUrlFailed(const std::string& reason) override;

  std::string unityAdsId;
  std::string unityAdsInterstitialId;
  std::string unityAdsRewardedId;
  std::string unityAdsBannerId;
  bool IsUnityAdsInitialized = false;
  bool IsUnityAdsInterstitialReady = false;
  bool IsUnityAdsRewardedReady = false;
  bool IsUnityAdsBannerReady = false;

  std::string adMobInterstitialId;
  std::string adMobRewardedId;
  std::string adMobBannerId;
  bool IsAdMobInitialized = false;
  bool IsAdMobInterstitialReady = false;
  bool IsAdMobRewardedReady = false;
  bool IsAdMobBannerReady = false;

  Callback interstitialCallback;
  Callback prepareInterstitialCallback;
  Callback prepareRewardedCallback;
  Callback prepareBannerCallback;
  RewardedCallback rewardedCallback;
  Callback bannerCallback;
  std::function<void()> closeBannerCallback;

  bool testMode = false;
  int interstitialPrepareAttempts = 0;
  int rewardedPrepareAttempts = 0;
  int bannerPrepareAttempts = 0;
  AdVendor currentVendor = AdVendor::UnityAds;

 protected:
  // Set up at once when attached, so the placements are known to whoever calls in the same frame.
  void Awake() override;

 private:
  // One load of each kind; a retry keeps the caller's pending callback.
  void LoadInterstitial();
  void LoadRewarded();
  void LoadBanner();

  // The privacy page's request for the player's data page, answered once.
  std::function<void(const std::string&)> dataPageUrlAnswer;
  std::function<void(const std::string&)> dataPageFailureAnswer;
};

}  // namespace game
