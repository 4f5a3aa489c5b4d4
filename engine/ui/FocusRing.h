#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine::gfx {
class Renderer;
}

namespace engine::ui {

// Where this frame's focus ring goes: drawn right after the last graphic of the focused button's
// screen, so whatever is drawn above that screen (adverts) stays above the ring too.
struct FocusRingPlan {
  size_t after;  // index in the draw list
  Rect ring;     // the button's screen rect
  bool clipped;  // the button's mask, when it sits in one
  Rect clip;
};

// None while no button has the keyboard focus, the focused one is not drawn, or the keys are
// captured (a full-screen advert).
std::optional<FocusRingPlan> PlanFocusRing(const std::vector<DrawItem>& items);

// A white line outside a blue one around the button: one of them stands out on any colour.
void DrawFocusRing(gfx::Renderer& renderer, const FocusRingPlan& plan);

}  // namespace engine::ui
