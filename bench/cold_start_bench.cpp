// Cold start of the real game, headless, with the language already chosen: from the host starting
// to the main menu taking presses (the loading screen gone, Play shown and interactable).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GameSession.h"

namespace {

void ColdStartToMenu(benchmark::State& state) {
  bench::GameSession session(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double frames = 0;
  for (auto _ : state) {
    session.Stop();  // the previous run's shutdown is not part of a start
    const auto start = std::chrono::steady_clock::now();
    if (!session.Start()) return state.SkipWithError("the game could not start");
    const int count = session.RunUntilMenu();
    if (count < 0) return state.SkipWithError("the menu never became interactive");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    frames = count;
  }
  state.counters["frames"] = frames;
}
BENCHMARK(ColdStartToMenu)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
