#include "engine/app/WindowOpening.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine {

// SDL draws into the page's canvas (Module.canvas); the page's style sizes it, and a resizable window
// follows that size whenever the page changes it. The launch size stands in until the page has laid
// the canvas out.
WindowOpening PlanWindowOpening(const LaunchOptions& options, int, int) {
  double width = 0;
  double height = 0;
  const bool measured = emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
                        width >= 1 && height >= 1;
  const int w = measured ? static_cast<int>(std::lround(width)) : options.width;
  const int h = measured ? static_cast<int>(std::lround(height)) : options.height;
  return {{{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h}, false}, false};
}

float GameAspect(const LaunchOptions&) { return 0; }

}  // namespace engine
