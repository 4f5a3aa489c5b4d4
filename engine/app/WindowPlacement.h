#pragma once

#include <optional>
#include <span>

namespace engine {

// A rectangle in the desktop's window coordinates, (x, y) its top-left corner.
struct DesktopRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DesktopRect&) const = default;
};

// Where the player left the window: its windowed rectangle (kept while fullscreen, so leaving
// fullscreen gives the old window back) and whether it was fullscreen.
struct WindowPlacement {
  DesktopRect rect;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

// The placement stored in the preferences; none when it was never stored, or when a value is
// missing, not a whole number or an absurd size.
std::optional<WindowPlacement> LoadWindowPlacement();
void SaveWindowPlacement(const WindowPlacement& placement);

// The placement moved onto the display it overlaps most (the first display when it overlaps
// none, so a window left on an unplugged monitor comes back), its size between the minimum and
// the display's, wholly inside the display. Unchanged when there is no display to fit.
WindowPlacement FitToDisplays(WindowPlacement placement, std::span<const DesktopRect> displays, int minimumWidth,
                              int minimumHeight);

}  // namespace engine
