#include "engine/app/WindowOpening.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// A first window leaves this share of the display's usable height for its title bar and borders,
// which are not known before the window manager has framed it.
constexpr float kFirstWindowShareOfHeight = 0.92f;

// The launch size, shrunk as a whole where it does not fit the display, so the game's shape stays.
DesktopRect FirstWindow(const LaunchOptions& options, const DesktopRect& display) {
  const float scale = std::min({1.0f, static_cast<float>(display.width) / static_cast<float>(options.width),
                                kFirstWindowShareOfHeight * static_cast<float>(display.height) /
                                    static_cast<float>(options.height)});
  const int width = static_cast<int>(std::lround(static_cast<float>(options.width) * scale));
  const int height = static_cast<int>(std::lround(static_cast<float>(options.height) * scale));
  return {display.x + (display.width - width) / 2, display.y + (display.height - height) / 2, width, height};
}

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

// The stored placement, else the launch size centred on the first display's usable area (shrunk
// to fit it); either fitted to the displays. A size from the command line is taken as it is.
WindowOpening PlanWindowOpening(const LaunchOptions& options, int minimumWidth, int minimumHeight) {
  if (options.sizeGiven)
    return {{{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height}, false}, true};
  const std::vector<DesktopRect> displays = UsableDisplays();
  WindowPlacement placement{{0, 0, options.width, options.height}, false};
  if (std::optional<WindowPlacement> stored = LoadWindowPlacement()) {
    placement = *stored;
  } else if (!displays.empty()) {
    placement.rect = FirstWindow(options, displays.front());
  }
  return {FitToDisplays(placement, displays, minimumWidth, minimumHeight), true};
}

// The screens are laid out for portrait shapes only: a landscape launch size shows the default
// portrait shape letterboxed, as a window dragged wider does.
float GameAspect(const LaunchOptions& options) {
  const LaunchOptions portrait;
  const LaunchOptions& shape = options.width > options.height ? portrait : options;
  return static_cast<float>(shape.width) / static_cast<float>(shape.height);
}

}  // namespace engine
