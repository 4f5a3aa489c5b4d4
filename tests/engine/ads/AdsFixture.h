#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/demo/DemoComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine::ads::testing {

// Writes down every notification with the frame it arrived on: "12 loaded Android_Rewarded".
class RecordingListener : public AdListener {
 public:
  void OnInitializationComplete() override { Note("initialised"); }
  void OnInitializationFailed(const std::string& message) override { Note("initialisation failed: " + message); }
  void OnAdLoaded(const std::string& placementId) override { Note("loaded " + placementId); }
  void OnAdFailedToLoad(const std::string& placementId, const std::string& message) override {
    Note("load failed " + placementId + ": " + message);
  }
  void OnShowStart(const std::string& placementId) override { Note("show start " + placementId); }
  void OnShowClick(const std::string& placementId) override { Note("show click " + placementId); }
  void OnShowComplete(const std::string& placementId, ShowCompletion completion) override {
    Note("show complete " + placementId + (completion == ShowCompletion::Completed ? ": completed" : ": skipped"));
  }
  void OnShowFailure(const std::string& placementId, const std::string& message) override {
    Note("show failed " + placementId + ": " + message);
  }
  void OnBannerLoaded() override { Note("banner loaded"); }
  void OnBannerError(const std::string& message) override { Note("banner error: " + message); }
  void OnBannerShown() override { Note("banner shown"); }
  void OnBannerHidden() override { Note("banner hidden"); }
  void OnBannerClick() override { Note("banner click"); }
  void OnDataPageUrl(const std::string& url) override { Note("data page " + url); }
  void OnDataPageUrlFailed(const std::string& reason) override { Note("no data page: " + reason); }

  // What arrived since the last call, without frame numbers.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    for (const auto& [frame, text] : notes_) taken.push_back(text);
    notes_.clear();
    return taken;
  }
  // The frame each notification came on, in order.
  std::vector<long> Frames() const {
    std::vector<long> frames;
    for (const auto& note : notes_) frames.push_back(note.first);
    return frames;
  }

 private:
  void Note(std::string text) { notes_.emplace_back(Time::frameCount, std::move(text)); }
  std::vector<std::pair<long, std::string>> notes_;
};

// The real host headless on the engine's demo scene, a persistent folder of its own and the
// built-in advertising network. Fails the test on any warning or error it did not expect.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetSink([this](log::Level level, std::string_view line) {
      (level == log::Level::Info ? infos_ : warnings_).emplace_back(line);
    });
  }

  void TearDown() override {
    driver_.reset();
    app_.reset();
    log::SetSink({});
    for (const auto& line : warnings_) {
      bool expected = false;
      for (const auto& text : expectedWarnings_) expected = expected || line.find(text) != std::string::npos;
      if (!expected) ADD_FAILURE() << "unexpected log line: " << line;
    }
  }

  // Starts the host and, with `settings`, writes them as "ad-network.json" first; then
  // initialises the network and waits for its answer.
  void Start(const std::string& settings = "", int width = 540, int height = 960) {
    if (!settings.empty()) WriteSettings(settings);
    Application::Options options;
    options.headless = true;
    options.scene = 2;
    options.seed = 1;
    options.dataDir = folder_.path();
    options.width = width;
    options.height = height;
    app_ = std::make_unique<Application>(options);
    ASSERT_TRUE(app_->Start([] {
      RegisterEngineComponents();
      demo::RegisterDemoComponents();
    }));
    driver_ = std::make_unique<ScriptDriver>(*app_);
    Frames(1);  // the demo scene is built
  }
  void StartInitialised(const std::string& settings = "", int width = 540, int height = 960) {
    Start(settings, width, height);
    Net().Initialize("1234567", true, &listener);
    FramesUntilNotified();
    ASSERT_EQ(listener.Take(), std::vector<std::string>{"initialised"});
  }

  void WriteSettings(const std::string& json) { ASSERT_TRUE(files::Write(folder_ / "ad-network.json", json)); }
  void ExpectWarning(const std::string& text) { expectedWarnings_.push_back(text); }

  // The network the host made for this run.
  TestAdNetwork& Net() { return dynamic_cast<TestAdNetwork&>(Network()); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) app_->RunFrame();
  }
  // Runs frames until the listener has heard something (at most two seconds).
  void FramesUntilNotified() {
    for (int i = 0; i < 120 && listener.Frames().empty(); ++i) app_->RunFrame();
  }
  // Runs one script command; the empty string on success.
  std::string Do(const std::string& line) { return driver_->RunLine(line); }
  ScriptDriver& driver() { return *driver_; }

  void LoadAndWait(const std::string& placement, PlacementKind kind) {
    Net().Load(placement, kind, &listener);
    FramesUntilNotified();
    ASSERT_EQ(listener.Take(), std::vector<std::string>{"loaded " + placement});
  }

  static Object* Find(const std::string& path) { return World::Current().Find(path); }
  static std::string TextAt(const std::string& path) {
    Object* object = Find(path);
    auto* text = object ? object->GetComponent<ui::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Interactable(const std::string& path) {
    Object* object = Find(path);
    auto* button = object ? object->GetComponent<ui::Button>() : nullptr;
    return button && button->IsInteractable();
  }

  RecordingListener listener;
  std::vector<std::string> infos_;
  std::vector<std::string> warnings_;
  std::unique_ptr<Application> app_;

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<ScriptDriver> driver_;
  std::vector<std::string> expectedWarnings_;
};

}  // namespace engine::ads::testing
