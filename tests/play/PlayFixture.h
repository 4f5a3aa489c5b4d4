#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/RegisterGameComponents.h"

// Plays the real game headless: the real scenes and assets (or a copy of the resource tree the
// test changes), a fixed frame time and a seeded random source, driven by script commands.
class PlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold a '/', which would leave a parent folder behind.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    root_ = std::filesystem::temp_directory_path() / ("glimpse-play-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
    // A first start speaks the system's language: every test starts on one that names none.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "C", 1);
    engine::log::SetSink([this](engine::log::Level level, std::string_view line) {
      if (level != engine::log::Level::Info) logged_.emplace_back(line);
    });
  }

  void TearDown() override {
    driver_.reset();
    app_.reset();
    engine::Preferences::Reset();
    engine::log::SetSink({});
    CheckLog();
    std::filesystem::remove_all(root_);
  }

  // Declares a warning or error the test expects: every logged line must contain one of the
  // expected texts, and every expected text must have been logged.
  void ExpectLogged(const std::string& text) { expected_.push_back(text); }

  // A copy of the built-in resource tree the test may break or change before Boot(); made once.
  std::filesystem::path CopyResources() {
    const auto copy = root_ / "Resources";
    if (resources_ == copy) return copy;
    std::filesystem::copy(std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources", copy,
                          std::filesystem::copy_options::recursive);
    resources_ = copy;
    return copy;
  }

  // Starts the launcher's application on scene 0; false when it could not start.
  bool Start() {
    engine::Preferences::Reset();
    engine::Application::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = (root_ / "data").string();
    if (width_ > 0 && height_ > 0) {
      options.width = width_;
      options.height = height_;
    }
    // The real tree unless the test made its own copy; never the previous test's copy.
    options.resourcesDir = resources_.empty() ? (std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources").string()
                                              : resources_.string();
    app_ = std::make_unique<engine::Application>(options);
    if (!app_->Start([] {
          engine::RegisterEngineComponents();
          game::RegisterGameComponents();
        }))
      return false;
    driver_ = std::make_unique<engine::ScriptDriver>(*app_);
    return true;
  }

  // Restarts the application on the same persistent folder, as a player reopening the game.
  bool Restart() {
    driver_.reset();
    app_.reset();
    return Start();
  }

  // Runs one script command ("click Canvas/Play"); the empty string on success.
  std::string Do(const std::string& line) { return driver_->RunLine(line); }
  void Frames(int count) { ASSERT_EQ(Do("frames " + std::to_string(count)), ""); }

  // Runs frames until the loading screen is gone.
  bool BootToEnd(double seconds = 20) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      game::GameController* controller = game::GameController::Instance();
      if (controller && controller->IsDataReady() && controller->LoadingScreenClosed()) return true;
      app_->RunFrame();
    }
    return false;
  }

  // Runs frames until `done` holds; false once `realSeconds` of wall-clock time have passed first. For
  // what other threads bring (a server's answer, a finished file write): a busy machine may take any
  // number of frames over it.
  bool RunFramesUntil(const std::function<bool()>& done, double realSeconds = 120) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      app_->RunFrame();
    }
    return true;
  }

  engine::Object* Find(const std::string& path) const { return engine::World::Current().Find(path); }
  std::string TextAt(const std::string& path) const {
    engine::Object* object = Find(path);
    auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static game::GameController& Controller() { return *game::GameController::Instance(); }
  std::filesystem::path DataFile(const std::string& name) const { return root_ / "data" / name; }

  const std::vector<std::string>& Logged() const { return logged_; }
  // What the renderer holds: live textures, uploads, draws.
  const engine::gfx::RenderStats& RenderStats() const { return app_->renderer().Stats(); }

 private:
  void CheckLog() const {
    for (const auto& line : logged_) {
      bool expected = false;
      for (const auto& text : expected_) expected = expected || line.find(text) != std::string::npos;
      if (!expected) ADD_FAILURE() << "unexpected log line: " << line;
    }
    for (const auto& text : expected_) {
      bool seen = false;
      for (const auto& line : logged_) seen = seen || line.find(text) != std::string::npos;
      if (!seen) ADD_FAILURE() << "expected log line never came: " << text;
    }
  }

  std::vector<std::string> expected_;

 public:
  // Changes game settings of a copied resource tree (copied now unless it already is).
  void ChangeSettings(const std::vector<std::pair<const char*, nlohmann::ordered_json>>& changes) {
    const auto file = (resources_.empty() ? CopyResources() : resources_) / "details" / "settings" / "Game.json";
    auto settings = nlohmann::ordered_json::parse(std::ifstream(file));
    for (const auto& [name, value] : changes) settings[name] = value;
    std::ofstream(file) << settings.dump(1);
  }

  // The coins the sums of many tests are written for, whatever the shipped economy: a start of
  // 1000, levels paying 60, a complete answer of 200, bets of 50 to 80, adverts paying 100.
  void UseTestEconomy() {
    ChangeSettings({{"startCoins", 1000}, {"defaultWinReward", 60}, {"solveTaskCost", 200}, {"pixelateCost", 20},
                    {"erasureCost", 10}, {"plankCost", 20}, {"firstBet", 50}, {"secondBet", 60}, {"thirdBet", 70},
                    {"fourthBet", 80}, {"coinsAdReward", 100}});
  }

  // Screenshot looks are taken only when GLIMPSE_SHOTS names a folder; their options come from
  // GLIMPSE_SHOTS_* variables.
  static std::string ShotOption(const char* name, const char* fallback = "") {
    const char* value = std::getenv(name);
    return value ? value : fallback;
  }
  // GLIMPSE_SHOTS_SIZE ("1080x2340") sets the screen of a look.
  void ApplyShotSize() {
    const std::string size = ShotOption("GLIMPSE_SHOTS_SIZE");
    if (size.empty()) return;
    width_ = std::stoi(size.substr(0, size.find('x')));
    height_ = std::stoi(size.substr(size.find('x') + 1));
  }

  std::filesystem::path root_;
  std::filesystem::path resources_;
  std::unique_ptr<engine::Application> app_;
  std::unique_ptr<engine::ScriptDriver> driver_;
  std::vector<std::string> logged_;
  int width_ = 0, height_ = 0;  // the off-screen size when set; the launcher's default otherwise
};
