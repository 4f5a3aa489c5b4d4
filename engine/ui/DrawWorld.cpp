#include "engine/ui/DrawWorld.h"

#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

void DrawWorld(World& world, gfx::Renderer& renderer) {
  LayoutAll(world);
  const std::vector<DrawItem>& items = BuildDrawList(world);
  // The letterbox bars stay clear.
  renderer.PushClip(Screen::Viewport());
  bool clipPushed = false;
  Rect currentClip{};
  for (const DrawItem& item : items) {
    if (item.clipped != clipPushed || (item.clipped && !(item.clip == currentClip))) {
      if (clipPushed) renderer.PopClip();
      clipPushed = item.clipped;
      currentClip = item.clip;
      if (clipPushed) renderer.PushClip(currentClip);
    }
    item.graphic->Render(renderer, DrawState{item.groupAlpha, {}});
  }
  if (clipPushed) renderer.PopClip();
  renderer.PopClip();
}

}  // namespace engine::ui
