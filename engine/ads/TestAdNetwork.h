#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/NotificationQueue.h"
#include "engine/ads/TestAdSettings.h"
#include "engine/core/FrameServices.h"
#include "engine/core/Ref.h"

namespace engine::ads {

struct AdvertArt;
class AdvertBanner;
class AdvertOverlay;

// The built-in network: behaves like a real advertising SDK on this machine, with adverts drawn
// by the engine. Settings come from "ad-network.json" in the persistent folder at every
// Initialize. Loads answer after a delay and may fail by the fill rate (the engine's seeded
// random source); a shown advert covers the screen ("AdvertOverlay") until it is closed; a
// banner is a strip at the top or bottom ("AdvertBanner"). Every notification comes from a
// frame service, never inside the call that caused it.
class TestAdNetwork final : public AdNetwork {
 public:
  TestAdNetwork();
  ~TestAdNetwork() override;
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  void Initialize(const std::string& gameId, bool testMode, AdListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(const std::string& placementId, PlacementKind kind, AdListener* listener) override;
  void Show(const std::string& placementId, AdListener* listener) override;
  void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override;
  void SetBannerPosition(BannerPosition position) override;
  void LoadBanner(const std::string& placementId, int heightPixels, AdListener* listener) override;
  bool IsBannerLoaded() const override { return banner_.has_value(); }
  void ShowBanner(const std::string& placementId, AdListener* listener) override;
  void HideBanner(bool destroy) override;
  void RequestDataPageUrl(AdListener* listener) override;
  void Forget(const AdListener* listener) override;

  // What a previewing publisher or a test may ask.
  const TestAdSettings& settings() const { return settings_; }
  bool IsLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }
  std::optional<std::string> MetaData(const std::string& category, const std::string& key) const;

 private:
  struct Showing {
    std::string placementId;
    AdListener* listener = nullptr;
  };
  struct LoadedBanner {
    std::string placementId;
    int heightPixels = 0;
  };

  void Poll();
  // A load succeeds when the network is up and the fill rate's draw allows it.
  std::optional<std::string> LoadRefusal() const;
  void Tell(AdListener* listener, NotificationQueue::Notify notify);
  void Closed(ShowCompletion completion);
  void RemoveBanner();
  const AdvertArt& Art();

  FrameServices::Id service_ = 0;
  TestAdSettings settings_;
  bool initialized_ = false;
  NotificationQueue queue_;
  std::map<std::string, PlacementKind> loaded_;
  std::map<std::string, std::string> metaData_;
  std::optional<Showing> showing_;
  Ref<AdvertOverlay> overlay_;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  std::optional<LoadedBanner> banner_;
  Ref<AdvertBanner> bannerView_;
  AdListener* bannerListener_ = nullptr;
  double bannerShownAt_ = 0;
  std::unique_ptr<AdvertArt> art_;
};

}  // namespace engine::ads
