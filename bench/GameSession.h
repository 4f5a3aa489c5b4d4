#pragma once

// The real game booted headless in this process, as the launcher runs it: the built-in scenes and
// resources, a fixed 1/60 s frame, a seeded random source, and a persistent folder of its own in
// which the language is already chosen (so no first-start popup stands in front of the menu).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/core/RegisterGameComponents.h"

namespace bench {

inline constexpr const char* kPlayButton = "Canvas/Menu/Buttons/Column/Play";

class GameSession {
 public:
  GameSession(int width, int height) : width_(width), height_(height) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    data_ = std::filesystem::temp_directory_path() / ("glimpse-bench-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(width) + "x" + std::to_string(height));
  }
  ~GameSession() {
    Stop();
    std::filesystem::remove_all(data_);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Boots a new application on a new persistent folder; false when the host cannot start.
  bool Start() {
    Stop();
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    std::ofstream(data_ / "prefs.json") << R"({"lang_chosen": 1, "language": "english"})";
    engine::Application::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = data_.string();
    options.width = width_;
    options.height = height_;
    options.sizeGiven = true;
    app_ = std::make_unique<engine::Application>(options);
    return app_->Start([] {
      engine::RegisterEngineComponents();
      game::RegisterGameComponents();
    });
  }

  void Stop() {
    app_.reset();
    engine::Preferences::Reset();
  }

  // The menu is interactive once the loading screen has closed and its Play button is shown and
  // takes presses.
  bool MenuInteractive() const {
    game::GameController* controller = game::GameController::Instance();
    if (!controller || !controller->IsDataReady() || !controller->LoadingScreenClosed()) return false;
    engine::Object* play = Find(kPlayButton);
    auto* button = play ? play->GetComponent<engine::ui::Button>() : nullptr;
    return button && button->IsInteractable();
  }

  // Runs frames until the menu is interactive; the frames run, or -1 after `limit` frames.
  int RunUntilMenu(int limit = 1200) {
    for (int frames = 0; frames < limit; ++frames) {
      if (MenuInteractive()) return frames;
      app_->RunFrame();
    }
    return -1;
  }

  // Runs frames until `done` holds; false after `limit` frames.
  template <typename Done>
  bool RunUntil(Done done, int limit = 1200) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      app_->RunFrame();
    }
    return false;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) app_->RunFrame();
  }

  engine::Object* Find(const std::string& path) const { return engine::World::Current().Find(path); }
  engine::Application& app() { return *app_; }

 private:
  int width_, height_;
  std::filesystem::path data_;
  std::unique_ptr<engine::Application> app_;
};

}  // namespace bench
