/*
 * Marks the button that has keyboard focus with a two-line frame. PlanFocusRing finds the place in
 * the draw list and DrawFocusRing paints it once the caller has drawn that far, so a plan is good
 * only for the list it was made from.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

// A vivid blue stands out on white and light buttons, the white line around it on dark ones.
const gfx::Color kOuterLine{1, 1, 1, 1};
const gfx::Color kInnerLine{0.12f, 0.42f, 1, 1};

Rect Grown(const Rect& rect, float by) { return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}; }

// A frame `width` pixels wide just inside `outer`.
void Frame(gfx::Renderer& renderer, const Rect& outer, float width, const gfx::Color& color) {
  // The upright sides stop short of the top and bottom ones, so no corner pixel is painted twice.
  const Rect sides[] = {
      {outer.x, outer.y, outer.width, width},
      {outer.x, outer.y + outer.height - width, outer.width, width},
      {outer.x, outer.y + width, width, outer.height - 2 * width},
      {outer.x + outer.width - width, outer.y + width, width, outer.height - 2 * width},
  };
  for (const Rect& side : sides) renderer.DrawQuad(nullptr, {}, gfx::Renderer::Corners(side), color);
}

}  // namespace

std::optional<FocusRingPlan> PlanFocusRing(const std::vector<DrawItem>& items) {
  Button* button = KeyNavigation::Focused();
  if (!button || !button->isActiveAndEnabled() || Input::KeysCaptured()) return std::nullopt;
  const KeyScope* scope = KeyScope::Of(button->gameObject());
  const Graphic* target = button->targetGraphic();
  std::optional<FocusRingPlan> plan;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    const bool showsButton = &item.graphic->gameObject() == &button->gameObject() || item.graphic == target;
    // The first graphic that shows the button fixes the ring's clip; with no such graphic there is
    // no plan.
    if (showsButton && !plan) plan = FocusRingPlan{i, ScreenRectOf(*button), item.clipped, item.clip};
    // Moves on to each later item of the same key scope. With the button at 4 and its scope's last
    // graphic at 9, `after` ends at 9, even if 7 belongs to another scope.
    if (plan && KeyScope::Of(item.graphic->gameObject()) == scope) plan->after = i;
  }
  return plan;
}

void DrawFocusRing(gfx::Renderer& renderer, const FocusRingPlan& plan) {
  // 2 pixels a line on a small window, 4 on a large one.
  const float line = std::max(2.0f, std::round(Screen::Viewport().width / 270));
  if (plan.clipped) renderer.PushClip(plan.clip);
  // With line at 2, blue covers 0 to 3 pixels outside the button and white 3 to 5, so the two meet
  // without overlapping.
  Frame(renderer, Grown(plan.ring, 1.5f * line), 1.5f * line, kInnerLine);
  Frame(renderer, Grown(plan.ring, 2.5f * line), line, kOuterLine);
  if (plan.clipped) renderer.PopClip();
}

}  // namespace engine::ui
