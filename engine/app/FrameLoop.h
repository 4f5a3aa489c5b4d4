#pragma once

#include <functional>

namespace engine {

// Runs `frame` until it answers false, then returns what `finish` returns. A desktop loops right here.
// A web page calls `frame` once per animation frame and this call never returns (the page keeps the
// game alive instead): when `frame` answers false, `finish` runs, then the page's
// Module.onGameClosed(status) if it defines one.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

// The next fixed game step is due in `seconds`. True when it may run now: a desktop sleeps until it
// is due. A web page must not sleep: it answers false (skip this animation frame, draw nothing) unless
// the step is due within the jitter of the browser's frame clock.
bool WaitForStep(double seconds);

}  // namespace engine
