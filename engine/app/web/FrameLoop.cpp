#include "engine/app/FrameLoop.h"

#include <emscripten/emscripten.h>

#include <utility>

// Lets the page say the game has ended (it offers a reload).
EM_JS(void, glimpse_game_closed, (int status), {
  if (typeof Module.onGameClosed === "function") Module.onGameClosed(status);
});

namespace engine {
namespace {

// Animation frames arrive every 1/60 s (or faster) a millisecond or so early or late; a step due within
// this much runs now, or a 60 Hz display would drop every other frame whenever the game's step clock
// falls just behind the display's.
constexpr double kFrameJitterSeconds = 0.004;

struct FrameLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

// Outlives RunFrameLoop's call, which the browser's loop never returns to.
FrameLoop& TheLoop() {
  static FrameLoop loop;
  return loop;
}

void RunAnimationFrame(void*) {
  FrameLoop& loop = TheLoop();
  if (loop.frame()) return;
  emscripten_cancel_main_loop();
  const int status = loop.finish();
  loop = {};
  glimpse_game_closed(status);
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  TheLoop() = {std::move(frame), std::move(finish)};
  // 0 frames a second: one call per requestAnimationFrame. The last argument unwinds this call and
  // main() instead of returning, so the page stays alive with the loop.
  emscripten_set_main_loop_arg(RunAnimationFrame, nullptr, 0, 1);
  return 0;
}

bool WaitForStep(double seconds) { return seconds <= kFrameJitterSeconds; }

}  // namespace engine
