#pragma once

#include <memory>
#include <string>

namespace engine::ads {

// How a shown advert ended: watched to the end, or closed before.
enum class ShowCompletion { Completed, Skipped };

enum class BannerPosition { TopCenter, BottomCenter };

// What a full-screen placement is: an interstitial closes once its countdown ends; a rewarded
// advert may be closed at any time, but pays only when watched to the end.
enum class PlacementKind { Interstitial, Rewarded };

// What an advertising network tells its caller. Every notification arrives on the main thread a few
// frames after the call that caused it, never inside that call. Override what you need.
class AdListener {
 public:
  virtual ~AdListener() = default;

  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(const std::string& message) {}

  virtual void OnAdLoaded(const std::string& placementId) {}
  virtual void OnAdFailedToLoad(const std::string& placementId, const std::string& message) {}

  virtual void OnShowStart(const std::string& placementId) {}
  virtual void OnShowClick(const std::string& placementId) {}
  virtual void OnShowComplete(const std::string& placementId, ShowCompletion completion) {}
  virtual void OnShowFailure(const std::string& placementId, const std::string& message) {}

  virtual void OnBannerLoaded() {}
  virtual void OnBannerError(const std::string& message) {}
  virtual void OnBannerShown() {}
  virtual void OnBannerHidden() {}
  virtual void OnBannerClick() {}

  // The page where the player sees what the network holds about them.
  virtual void OnDataPageUrl(const std::string& url) {}
  virtual void OnDataPageUrlFailed(const std::string& reason) {}
};

// The calls of an advertising SDK: initialise with a game id, load and show full-screen placements
// (interstitial or rewarded) by id, one banner at the top or bottom centre, consent metadata. A real
// SDK sits behind this interface; this machine builds the test network (TestAdNetwork.h).
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& gameId, bool testMode, AdListener* listener) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void Load(const std::string& placementId, PlacementKind kind, AdListener* listener) = 0;
  // Puts the loaded placement on screen above everything; a placement that is not loaded fails to show.
  virtual void Show(const std::string& placementId, AdListener* listener) = 0;

  // Consent and similar flags, e.g. ("gdpr", "consent", "false").
  virtual void SetMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  // A banner strip `heightPixels` high (screen pixels), across the bottom or top centre.
  virtual void LoadBanner(const std::string& placementId, int heightPixels, AdListener* listener) = 0;
  virtual bool IsBannerLoaded() const = 0;
  virtual void ShowBanner(const std::string& placementId, AdListener* listener) = 0;
  // Takes the banner off the screen; `destroy` also drops the loaded banner.
  virtual void HideBanner(bool destroy) = 0;

  // Asks for the address of the player's data page; answers with OnDataPageUrl or OnDataPageUrlFailed.
  virtual void RequestDataPageUrl(AdListener* listener) = 0;

  // Drops every notification still due to `listener`, whose owner is going away.
  virtual void Forget(const AdListener* listener) = 0;
};

// The network of this build. Tests and tools may put another in its place; null restores the
// built-in one.
AdNetwork& Network();
void UseNetwork(std::unique_ptr<AdNetwork> network);

}  // namespace engine::ads
