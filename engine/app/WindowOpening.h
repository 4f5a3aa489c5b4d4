#pragma once

#include "engine/app/LaunchOptions.h"
#include "engine/app/WindowPlacement.h"

namespace engine {

// Where the game's window opens on this platform.
struct WindowOpening {
  WindowPlacement placement;
  // A desktop window: its placement is the player's (kept in the preferences) and it has a minimum size.
  // A web page's window is the page's canvas, sized by the page.
  bool desktop = false;
};

// A desktop window opens where the player left it (fitted to the displays connected now, at least
// minimumWidth x minimumHeight), at the size given on the command line, or, the first time, at the
// launch size shrunk in its shape to fit the display's usable area; a web page's window at the
// canvas's size on the page.
WindowOpening PlanWindowOpening(const LaunchOptions& options, int minimumWidth, int minimumHeight);

// The shape the game is laid out in, width over height; 0 follows the window. A desktop keeps the
// launch size's shape (the default portrait one for a landscape launch size) and letterboxes a
// window of another; a web page shapes the canvas itself (a phone's whole screen), so the game
// fills it.
float GameAspect(const LaunchOptions& options);

}  // namespace engine
