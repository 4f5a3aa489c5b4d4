#include "engine/app/WindowPlacement.h"

#include <algorithm>

#include "engine/platform/Preferences.h"

namespace engine {
namespace {

constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";

// Larger than any display made; a bigger stored size is a broken file, not a window.
constexpr int kLargestSide = 16384;
// Positions beyond this are no desktop's; values near the int limits would overflow the fitting.
constexpr int kFarthestPosition = 1 << 20;

// The stored whole number, or none when the key is missing or holds something else. A stored
// value equal to the sentinel reads as missing too, which no sane window value is.
std::optional<int> StoredInt(const char* key) {
  constexpr int kMissing = -2147483647 - 1;
  const int value = Preferences::GetInt(key, kMissing);
  if (value == kMissing) return std::nullopt;
  return value;
}

int Overlap(const DesktopRect& a, const DesktopRect& b) {
  const int width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const int height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
  const std::optional<int> x = StoredInt(kX), y = StoredInt(kY);
  const std::optional<int> width = StoredInt(kWidth), height = StoredInt(kHeight);
  const std::optional<int> fullscreen = StoredInt(kFullscreen);
  if (!x || !y || !width || !height || !fullscreen) return std::nullopt;
  const auto sane = [](int side) { return side > 0 && side <= kLargestSide; };
  const auto near = [](int position) { return position > -kFarthestPosition && position < kFarthestPosition; };
  if (!sane(*width) || !sane(*height) || !near(*x) || !near(*y) || (*fullscreen != 0 && *fullscreen != 1))
    return std::nullopt;
  return WindowPlacement{{*x, *y, *width, *height}, *fullscreen == 1};
}

void SaveWindowPlacement(const WindowPlacement& placement) {
  Preferences::SetInt(kX, placement.rect.x);
  Preferences::SetInt(kY, placement.rect.y);
  Preferences::SetInt(kWidth, placement.rect.width);
  Preferences::SetInt(kHeight, placement.rect.height);
  Preferences::SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
}

WindowPlacement FitToDisplays(WindowPlacement placement, std::span<const DesktopRect> displays, int minimumWidth,
                              int minimumHeight) {
  if (displays.empty()) return placement;
  const DesktopRect* best = &displays.front();
  int bestOverlap = 0;
  for (const DesktopRect& display : displays) {
    const int overlap = Overlap(placement.rect, display);
    if (overlap > bestOverlap) {
      best = &display;
      bestOverlap = overlap;
    }
  }
  DesktopRect& rect = placement.rect;
  rect.width = std::clamp(rect.width, std::min(minimumWidth, best->width), best->width);
  rect.height = std::clamp(rect.height, std::min(minimumHeight, best->height), best->height);
  rect.x = std::clamp(rect.x, best->x, best->x + best->width - rect.width);
  rect.y = std::clamp(rect.y, best->y, best->y + best->height - rect.height);
  return placement;
}

}  // namespace engine
