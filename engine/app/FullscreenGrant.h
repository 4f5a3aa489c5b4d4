#pragma once

#include <SDL.h>

namespace engine {

// Whether the desktop can take `window` fullscreen. A bare X server (no window manager, or one
// without fullscreen) leaves the window as it is while SDL reports it fullscreen at the display's
// size, which draws the game outside the window.
bool DesktopGrantsFullscreen(SDL_Window* window);

}  // namespace engine
