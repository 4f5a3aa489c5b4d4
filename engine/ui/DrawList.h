#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace engine::ui {

class Graphic;

// One graphic of the active UI, as it is drawn and hit this frame.
struct DrawItem {
  Graphic* graphic;
  float groupAlpha;
  bool blocksRaycasts;  // no canvas group above lets touches through
  bool clipped;
  Rect clip;  // screen pixels, when clipped
};

// Every enabled graphic below the active canvases: tree order, then by sort order (stable).
// The list is reused from call to call; it lives until the next call. Touches and keys go by the
// whole list; drawing starts at FirstShownItem.
const std::vector<DrawItem>& BuildDrawList(World& world);

// Where drawing `items` starts: at the last one that paints all of `viewport` (screen pixels)
// opaquely, as nothing drawn before it could show; 0 when none does or culling is off.
size_t FirstShownItem(const std::vector<DrawItem>& items, const Rect& viewport);

// Culling of hidden items is on by default; off draws every item, to compare looks.
void SetHiddenItemCulling(bool on);

}  // namespace engine::ui
