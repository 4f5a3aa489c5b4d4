#pragma once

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
// The list is reused from call to call; it lives until the next call.
const std::vector<DrawItem>& BuildDrawList(World& world);

}  // namespace engine::ui
