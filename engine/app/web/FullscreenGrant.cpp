#include "engine/app/FullscreenGrant.h"

namespace engine {

// The browser answers a fullscreen request itself and says so by resizing the canvas.
bool DesktopGrantsFullscreen(SDL_Window*) { return true; }

}  // namespace engine
