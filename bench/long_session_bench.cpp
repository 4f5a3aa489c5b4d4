// A long session of the real game, headless: boots, then plays 100 levels one after another the
// fastest way a player can (the right answer at once), category after category, and reports the
// resident memory and the renderer's live textures every 10 levels. Both must stay flat.
#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "game/core/GameController.h"
#include "game/core/RegisterGameComponents.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The session ends after exactly this many levels, however many categories that takes. With
// kReportEvery at 10 it leaves ten reports, from 10 to 100.
constexpr int kLevels = 100;
constexpr int kReportEvery = 10;
const std::string kAnswers = "Canvas/Game/ChoseAnAnswerBox";
const std::string kContinue = "Canvas/Popups/WinPopup/Continue";

// The file counts in pages, so the second field is multiplied by the page size: 25600 resident
// pages of 4096 bytes give 100 MB. If the file can't be read, both counts stay 0 and so does the
// result.
double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The real game on a fresh persistent folder, driven by script commands.
class Session {
 public:
  // The process id in the folder name keeps two runs at the same time from sharing saved data;
  // clearing the folder first removes what an earlier process with the same id may have left.
  Session() : root_(std::filesystem::temp_directory_path() / ("glimpse-long-session-" + std::to_string(getpid()))) {
    // The last argument, 0, keeps a driver already set in the environment. Both variables must be
    // in place before the application starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    // Info lines are dropped to keep the report readable. The length is passed with the text
    // because a string_view need not end in a null character.
    engine::log::SetSink([](engine::log::Level level, std::string_view line) {
      if (level != engine::log::Level::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    engine::Application::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = root_.string();
    options.resourcesDir = (std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources").string();
    app_ = std::make_unique<engine::Application>(options);
    if (!app_->Start([] {
          engine::RegisterEngineComponents();
          game::RegisterGameComponents();
        }))
      throw std::runtime_error("the game did not start");
    driver_ = std::make_unique<engine::ScriptDriver>(*app_);
    // Boot gets at most 1200 frames. The check after the loop tells a finished boot from an
    // exhausted count.
    for (int frame = 0; frame < 20 * 60 && !Booted(); ++frame) app_->RunFrame();
    if (!Booted()) throw std::runtime_error("the game did not boot");
  }

  ~Session() {
    // The driver was built on a reference to the application, so it has to go first; the folder
    // goes last, when nothing of the game is left to use it.
    driver_.reset();
    app_.reset();
    engine::Preferences::Reset();
    engine::log::SetSink({});
    std::filesystem::remove_all(root_);
  }

  // Opens the next category with levels left at its current level; false when none is left.
  bool OpenNextCategory() {
    auto& controller = *game::GameController::Instance();
    // This is a copy, so `category` below stays valid while the controller's own state is changed.
    // With no value the list is empty and the method returns false.
    const std::vector<game::Category> categories = controller.Categories.value_or(std::vector<game::Category>{});
    for (; nextCategory_ < categories.size(); ++nextCategory_) {
      const game::Category& category = categories[nextCategory_];
      if (category.isComplete || category.Levels.empty() || category.HasNoImage()) continue;
      controller.CurrentCategory = controller.GetCategoryByName(category.folderName);
      // Stepped past before returning, since the return skips the loop's own increment; without it
      // the next call would open the same category again.
      ++nextCategory_;
      engine::World::Current().LoadScene(1);
      return true;
    }
    return false;
  }

  // Solves the level on screen and continues; true when the next level of the category follows.
  bool PlayLevel() {
    WaitUntilPlayable();
    // A reference to static state, not a copy: it follows whatever level the game makes current.
    const game::Level& level = game::LevelStateController::currentLevel;
    if (level.AnswerType() == game::AnswerType::Variants) {
      PressRightAnswer(level.rightAnswer);
    } else {
      // Decoding first gives one key command per code point, so a letter of several UTF-8 bytes
      // isn't split.
      for (char32_t letter : engine::unicode::Decode(game::LevelStateController::rightAnswerNoSpaces))
        Run("key " + engine::unicode::Encode(letter));
    }
    Run("until " + kContinue + " 5");
    Run("frames 90");  // the coins count up before Continue takes a press
    // Indexes count from 1, so in a category of 20 levels the last has index 20. It is read before
    // the click, because Continue moves the game on and `level` would then follow it.
    const bool lastOfCategory = level.index == static_cast<int>(game::GameController::Instance()->CurrentCategory.Levels.size());
    Run("click " + kContinue);
    return !lastOfCategory;
  }

  const engine::gfx::RenderStats& Stats() const { return app_->renderer().Stats(); }

 private:
  static bool Booted() {
    const game::GameController* controller = game::GameController::Instance();
    return controller && controller->IsDataReady() && controller->LoadingScreenClosed();
  }

  // Turns the driver's failure text into an exception that names the command, so a stuck step ends
  // the run instead of spoiling the figures.
  void Run(const std::string& line) {
    const std::string failure = driver_->RunLine(line);
    if (!failure.empty()) throw std::runtime_error(line + ": " + failure);
  }

  // Runs a frame before each look, up to 600. Either sign will do: letters on the screen, or a
  // first answer button for levels with variants.
  void WaitUntilPlayable() {
    for (int frame = 0; frame < 600; ++frame) {
      Run("frames 1");
      const auto* screen = engine::World::Current().FindObjectOfType<game::LevelFrontendController>();
      const bool ready = screen && (!screen->Letters().empty() || engine::World::Current().Find(kAnswers + "/Answer0"));
      if (ready && !game::LevelStateController::isPaused) return;
    }
    throw std::runtime_error("the level never became playable");
  }

  void PressRightAnswer(const std::string& answer) {
    const std::string right = engine::unicode::ToUpper(answer);
    auto* box = engine::World::Current().Find(kAnswers)->GetComponent<game::ChoseAnAnswerBox>();
    // Waits for each button in turn before reading it, and presses the first whose text equals the
    // upper-cased answer.
    for (size_t i = 0; i < box->buttons.size(); ++i) {
      const std::string button = kAnswers + "/Answer" + std::to_string(i);
      Run("until " + button + " 5");
      auto* text = engine::World::Current().Find(button + "/Text")->GetComponent<engine::ui::Text>();
      if (text->text() == right) {
        Run("click " + button);
        return;
      }
    }
    throw std::runtime_error("no answer button shows " + right);
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Application> app_;
  std::unique_ptr<engine::ScriptDriver> driver_;
  // Index of the first category not yet looked at; it only grows, so skipped categories are not
  // tried again.
  size_t nextCategory_ = 0;
};

void LongSession(benchmark::State& state) {
  for (auto _ : state) {
    Session session;
    state.counters["rss_boot_MB"] = ResidentMegabytes();
    state.counters["textures_boot"] = static_cast<double>(session.Stats().LiveTextures());
    int played = 0;
    while (played < kLevels) {
      // Reached at the start and whenever PlayLevel() reports the end of a category; `played`
      // carries on across categories.
      if (!session.OpenNextCategory()) throw std::runtime_error("the pack ran out of levels");
      bool more = true;
      while (more && played < kLevels) {
        more = session.PlayLevel();
        ++played;
        if (played % kReportEvery != 0) continue;
        const std::string at = std::to_string(played);
        state.counters["rss_" + at + "_MB"] = ResidentMegabytes();
        state.counters["textures_" + at] = static_cast<double>(session.Stats().LiveTextures());
        state.counters["text_cache_" + at + "_KB"] = static_cast<double>(engine::ui::Text::Rasterizer().CachedBytes()) / 1024.0;
      }
    }
  }
}

}  // namespace

// The whole session is one iteration, boot included in the time; fixing the count keeps the
// library from repeating it.
BENCHMARK(LongSession)->Iterations(1)->Unit(benchmark::kSecond);
