#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/TestAdNetwork.h"
#include "game/ads/AdsController.h"
#include "tests/play/LevelPlayFixture.h"

// The built-in test network with the calls the game makes on record.
class RecordingAdNetwork final : public engine::ads::AdNetwork {
 public:
  void Initialize(const std::string& gameId, bool testMode, engine::ads::AdListener* listener) override {
    inner.Initialize(gameId, testMode, listener);
  }
  bool IsInitialized() const override { return inner.IsInitialized(); }
  void Load(const std::string& placementId, engine::ads::PlacementKind kind,
            engine::ads::AdListener* listener) override {
    loads.push_back(placementId);
    inner.Load(placementId, kind, listener);
  }
  void Show(const std::string& placementId, engine::ads::AdListener* listener) override {
    shows.push_back(placementId);
    inner.Show(placementId, listener);
  }
  void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override {
    inner.SetMetaData(category, key, value);
  }
  void SetBannerPosition(engine::ads::BannerPosition position) override { inner.SetBannerPosition(position); }
  void LoadBanner(const std::string& placementId, int heightPixels, engine::ads::AdListener* listener) override {
    bannerLoads.push_back(heightPixels);
    inner.LoadBanner(placementId, heightPixels, listener);
  }
  bool IsBannerLoaded() const override { return inner.IsBannerLoaded(); }
  void ShowBanner(const std::string& placementId, engine::ads::AdListener* listener) override {
    inner.ShowBanner(placementId, listener);
  }
  void HideBanner(bool destroy) override { inner.HideBanner(destroy); }
  void RequestDataPageUrl(engine::ads::AdListener* listener) override { inner.RequestDataPageUrl(listener); }
  void Forget(const engine::ads::AdListener* listener) override { inner.Forget(listener); }

  std::optional<std::string> MetaData(const std::string& category, const std::string& key) const {
    return inner.MetaData(category, key);
  }

  std::vector<std::string> loads;   // placement ids, one per full-screen load
  std::vector<std::string> shows;   // placement ids, one per show
  std::vector<int> bannerLoads;     // strip heights, one per banner load
  engine::ads::TestAdNetwork inner;
};

// Plays the real game with the test advertising network switched on.
class AdsPlayFixture : public LevelPlayFixture {
 protected:
  void TearDown() override {
    LevelPlayFixture::TearDown();
    engine::ads::UseNetwork(nullptr);
  }

  // Starts the game as PlayFixture::Start does, then puts the recording network in the place of
  // the fresh one every run begins with (the game asks for it only once the boot is done).
  bool Start() {
    if (!PlayFixture::Start()) return false;
    auto network = std::make_unique<RecordingAdNetwork>();
    network_ = network.get();
    engine::ads::UseNetwork(std::move(network));
    return true;
  }
  bool Restart() {
    driver_.reset();
    app_.reset();
    return Start();
  }

  // Switches the Unity network on with a game id, plus `more` settings, and writes the network's
  // own file (countdowns of one second keep the tests short).
  void EnableAds(const std::vector<std::pair<const char*, nlohmann::ordered_json>>& more = {},
                 nlohmann::json network = nlohmann::json::object()) {
    std::vector<std::pair<const char*, nlohmann::ordered_json>> settings{{"unityAds", true},
                                                                          {"unityAdsGooglePlay", "glimpse-test"}};
    settings.insert(settings.end(), more.begin(), more.end());
    ChangeSettings(settings);
    if (!network.contains("countdownSeconds")) network["countdownSeconds"] = 1;
    std::ofstream(DataFile("ad-network.json")) << network.dump();
  }

  void Boot() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    ASSERT_TRUE(Controller().ads) << "no advertising controller";
  }

  game::AdsController& Ads() { return *Controller().ads; }
  RecordingAdNetwork& Network() { return *network_; }

  // Runs frames until `done` holds; false when it never did within `frames`.
  bool RunUntil(const std::function<bool()>& done, int frames = 600) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      app_->RunFrame();
    }
    return done();
  }

  RecordingAdNetwork* network_ = nullptr;
};
