// Whole frames of the real game, headless, at the phone size and at a large phone: a level being
// played, the full win screen, the category list, and the slowest frame of entering a level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/GameSession.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Unicode.h"
#include "game/content/Category.h"
#include "game/level/Letter.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"

namespace {

using bench::GameSession;
using game::GameController;
using game::LevelStateController;

constexpr const char* kFirstCategory = "Canvas/Menu/Categories/List/Viewport/Buttons/CategoryButton[0]";
constexpr const char* kWinContinue = "Canvas/Popups/WinPopup/Continue";
constexpr int kFadeFrames = 15;  // a screen change cross-fades for 0.2 s

game::LevelFrontendController* LevelScreen() {
  return engine::World::Current().FindObjectOfType<game::LevelFrontendController>();
}

bool LevelPlayable() {
  const auto* screen = LevelScreen();
  return screen && !screen->Letters().empty() && !LevelStateController::isPaused;
}

// The first open category whose next level is a plain picture answered with the letter board.
std::string PlainPictureCategory() {
  for (const game::Category& category : GameController::Instance()->Categories.value_or(std::vector<game::Category>{})) {
    const game::Level& level = category.currentLevel;
    const game::GameMode mode = category.useMixedTypes ? level.gameType : category.gameType;
    if (category.isUnlocked && level.index > 0 && mode == game::GameMode::Default && !level.noImage &&
        !category.forceNoImage && level.AnswerType() == game::AnswerType::Letters)
      return category.folderName;
  }
  return "";
}

// A booted game with a script driver, at the benchmark's size; the reason when it failed.
struct Game {
  explicit Game(const benchmark::State& state)
      : session(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))) {
    if (!session.Start()) {
      error = "the game could not start";
      return;
    }
    driver = std::make_unique<engine::ScriptDriver>(session.app());
    if (session.RunUntilMenu() < 0) error = "the menu never became interactive";
  }

  // Loads the level screen on a plain picture level and plays until the board takes letters.
  bool OpenLevel() {
    const std::string folder = PlainPictureCategory();
    if (folder.empty()) return Fail("no category starts on a plain picture level");
    GameController::Instance()->CurrentCategory = GameController::Instance()->GetCategoryByName(folder);
    engine::World::Current().LoadScene(1);
    if (!session.RunUntil(LevelPlayable)) return Fail("the level never became playable");
    session.Frames(60);  // the board's arrival has played out
    return true;
  }

  // Clicks the board letters of the answer, as a player does.
  bool SolveLevel() {
    for (char32_t letter : engine::unicode::Decode(LevelStateController::rightAnswerNoSpaces)) {
      const auto& letters = LevelScreen()->Letters();
      const auto found = std::find_if(letters.begin(), letters.end(), [&](game::Letter* candidate) {
        return candidate->IsAvailable() && candidate->Character() == engine::unicode::ToLower(letter);
      });
      if (found == letters.end()) return Fail("the board lacks a letter of the answer");
      const std::string path = "Canvas/Game/Letters/Letter[" + std::to_string(found - letters.begin()) + "]";
      if (!driver->RunLine("click " + path).empty()) return Fail("a board letter could not be clicked");
    }
    return true;
  }

  bool Fail(const char* reason) {
    error = reason;
    return false;
  }

  GameSession session;
  std::unique_ptr<engine::ScriptDriver> driver;
  std::string error;
};

void TimeFrames(benchmark::State& state, Game& game) {
  for (auto _ : state) game.session.app().RunFrame();
  const auto& stats = game.session.app().renderer().Stats();
  state.counters["draw calls"] = static_cast<double>(stats.drawCalls);
}

// A level being played: the picture, the answer slots and the letter board at rest.
void LevelFrame(benchmark::State& state) {
  Game game(state);
  if (game.error.empty()) game.OpenLevel();
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  TimeFrames(state, game);
}

// The full win screen over the solved level: its rays turning, the card, the fireworks.
void WinScreenFrame(benchmark::State& state) {
  Game game(state);
  if (game.error.empty() && game.OpenLevel() && game.SolveLevel() &&
      !game.driver->RunLine(std::string("until ") + kWinContinue + " 5").empty())
    game.Fail("the win screen never showed");
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  game.session.Frames(40);  // the screen has come in
  TimeFrames(state, game);
}

// The category list opened from the main menu, the fade over.
void CategorySelectionFrame(benchmark::State& state) {
  Game game(state);
  if (game.error.empty() && (!game.driver->RunLine(std::string("click ") + bench::kPlayButton).empty() ||
                             !game.driver->RunLine(std::string("until ") + kFirstCategory).empty()))
    game.Fail("the category list never showed");
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  game.session.Frames(kFadeFrames);
  TimeFrames(state, game);
}

// From the main menu into a level until its board takes letters; the figure is the slowest
// single frame of the way (the scene load counted in the frame that asks for it).
void LevelEntryPeakFrame(benchmark::State& state) {
  Game game(state);
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  const std::string folder = PlainPictureCategory();
  if (folder.empty()) return state.SkipWithError("no category starts on a plain picture level");
  double worstPeak = 0, frames = 0;
  for (auto _ : state) {
    GameController::Instance()->CurrentCategory = GameController::Instance()->GetCategoryByName(folder);
    double peak = 0;
    int count = 0;
    auto start = std::chrono::steady_clock::now();
    engine::World::Current().LoadScene(1);
    while (!LevelPlayable() && count < 600) {
      game.session.app().RunFrame();
      const auto end = std::chrono::steady_clock::now();
      peak = std::max(peak, std::chrono::duration<double>(end - start).count());
      start = end;
      ++count;
    }
    if (count == 600) return state.SkipWithError("the level never became playable");
    state.SetIterationTime(peak);
    worstPeak = std::max(worstPeak, peak);
    frames = count;
    state.PauseTiming();
    engine::World::Current().LoadScene(0);
    if (game.session.RunUntilMenu() < 0) return state.SkipWithError("the menu never came back");
    game.session.Frames(kFadeFrames);  // a player's next click comes after the menu has settled
    state.ResumeTiming();
  }
  state.counters["worst peak ms"] = worstPeak * 1000;
  state.counters["frames"] = frames;
}

// Fixed counts: each run boots the game once, instead of once per trial the library would make.
void Sizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}
void FrameRuns(benchmark::internal::Benchmark* bench) { Sizes(bench->Iterations(120)); }

BENCHMARK(LevelFrame)->Apply(FrameRuns);
BENCHMARK(WinScreenFrame)->Apply(FrameRuns);
BENCHMARK(CategorySelectionFrame)->Apply(FrameRuns);
BENCHMARK(LevelEntryPeakFrame)->Apply(Sizes)->UseManualTime()->Iterations(5);

}  // namespace
