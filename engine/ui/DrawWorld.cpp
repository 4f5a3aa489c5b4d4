#include "engine/ui/DrawWorld.h"

#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenTransition.h"

namespace engine::ui {

void DrawWorld(World& world, gfx::Renderer& renderer) {
  // The host clears the frame to black, the colour of the letterbox bars.
  ScreenTransition::Attach(world, renderer, gfx::Color::Black());
  const std::vector<DrawItem>& items = BuildDrawList(world);
  // The letterbox bars stay clear.
  renderer.PushClip(Screen::Viewport());
  // What an opaque full-screen item hides is not drawn; a ring under it would be hidden too.
  const size_t first = FirstShownItem(items, Screen::Viewport());
  std::optional<FocusRingPlan> ring = PlanFocusRing(items);
  if (ring && ring->after < first) ring.reset();
  bool clipPushed = false;
  Rect currentClip{};
  for (size_t i = first; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (item.clipped != clipPushed || (item.clipped && !(item.clip == currentClip))) {
      if (clipPushed) renderer.PopClip();
      clipPushed = item.clipped;
      currentClip = item.clip;
      if (clipPushed) renderer.PushClip(currentClip);
    }
    item.graphic->Render(renderer, DrawState{item.groupAlpha, {}});
    if (ring && ring->after == i) {
      if (clipPushed) renderer.PopClip();
      clipPushed = false;
      DrawFocusRing(renderer, *ring);
    }
  }
  if (clipPushed) renderer.PopClip();
  renderer.PopClip();
  // Over everything, letterbox bars included: the old screen fading out.
  ScreenTransition::Draw(renderer);
}

}  // namespace engine::ui
