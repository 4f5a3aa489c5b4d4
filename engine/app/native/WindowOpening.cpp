#include "engine/app/WindowOpening.h"

#include <SDL.h>

#include <vector>

namespace engine {
namespace {

std::vector<DesktopRect> UsableDisplays() {
  std::vector<DesktopRect> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

}  // namespace

// The stored placement, else the launch size centred on the first display; either fitted to the
// displays. A size from the command line is taken as it is.
WindowOpening PlanWindowOpening(const LaunchOptions& options, int minimumWidth, int minimumHeight) {
  if (options.sizeGiven)
    return {{{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height}, false}, true};
  const std::vector<DesktopRect> displays = UsableDisplays();
  WindowPlacement placement{{0, 0, options.width, options.height}, false};
  if (std::optional<WindowPlacement> stored = LoadWindowPlacement()) {
    placement = *stored;
  } else if (!displays.empty()) {
    const DesktopRect& first = displays.front();
    placement.rect.x = first.x + (first.width - options.width) / 2;
    placement.rect.y = first.y + (first.height - options.height) / 2;
  }
  return {FitToDisplays(placement, displays, minimumWidth, minimumHeight), true};
}

float GameAspect(const LaunchOptions& options) {
  return static_cast<float>(options.width) / static_cast<float>(options.height);
}

}  // namespace engine
