#include "engine/ui/Graphic.h"

#include "engine/core/Templates.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

void Graphic::Render(gfx::Renderer& renderer, const DrawState& state) {
  gfx::Color drawn = EffectiveColor();
  drawn.a *= state.groupAlpha;
  if (drawn.a <= 0) return;
  for (Outline* outline : gameObject().GetComponents<Outline>()) {
    if (!outline->enabled()) continue;
    gfx::Color effect = outline->effectColor();
    effect.a *= state.groupAlpha;
    if (outline->useGraphicAlpha()) effect.a *= EffectiveColor().a;
    const Vec2 d = Screen::VectorToScreen(outline->effectDistance());
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (const Vec2& offset : offsets) Draw(renderer, effect, state.screenOffset + offset);
  }
  Draw(renderer, drawn, state.screenOffset);
}

gfx::Quad Graphic::ScreenQuad(const Rect& local, Vec2 screenOffset) const {
  const Affine2& m = rect().LocalToWorld();
  const Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x, local.y + local.height}),
                           m.Apply({local.x + local.width, local.y + local.height}),
                           m.Apply({local.x + local.width, local.y})};
  gfx::Quad quad = Screen::ToQuad(corners);
  for (Vec2& corner : quad) corner += screenOffset;
  return quad;
}

void Graphic::Deserialize(const Json& json, TemplateContext&) {
  color_ = fields::Color(json, "color", color_);
  raycastTarget_ = engine::fields::Bool(json, "raycastTarget", raycastTarget_);
}

}  // namespace engine::ui
