/*
 * Draws a graphic with its outline copies, and tells whether it hides all that was drawn before
 * it. Render settles colours and offsets and leaves the painting to Draw. Drawing and the cover
 * test both start from EffectiveColor, so a tint that fades a graphic also stops it from counting
 * as opaque.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

void Graphic::Render(gfx::Renderer& renderer, const DrawState& state) {
  gfx::Color drawn = EffectiveColor();
  drawn.a *= state.groupAlpha;
  // A graphic faded out fully takes its outlines with it, even those that do not use its alpha.
  if (drawn.a <= 0) return;
  for (Outline* outline : gameObject().GetComponents<Outline>()) {
    if (!outline->enabled()) continue;
    gfx::Color effect = outline->effectColor();
    effect.a *= state.groupAlpha;
    // Not `drawn`, which already holds the group alpha: at a group alpha of 0.5 that would count
    // it twice and give 0.25.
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
  // Added after the transform, so the shift is in pixels whatever the graphic's rotation or scale.
  for (Vec2& corner : quad) corner += screenOffset;
  return quad;
}

bool Graphic::CoversOpaquely(const Rect& screen, float groupAlpha) const {
  if (EffectiveColor().a * groupAlpha < 1 || !FillsRectOpaquely()) return false;
  // A hair of float error at the edges still covers every pixel centre.
  constexpr float kSlack = 0.01f;
  const gfx::Quad quad = ScreenQuad(rect().rect(), {});
  float left = quad[0].x, right = quad[0].x, top = quad[0].y, bottom = quad[0].y;
  for (const Vec2& corner : quad) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  // Unrotated, each corner of the bounding box is a corner of the quad.
  const auto same = [](float a, float b) { return std::abs(a - b) <= kSlack; };
  int boxCorners = 0;  // bit per bounding-box corner met
  for (const Vec2& corner : quad) {
    const bool atLeft = same(corner.x, left), atRight = same(corner.x, right);
    const bool atTop = same(corner.y, top), atBottom = same(corner.y, bottom);
    if (!(atLeft || atRight) || !(atTop || atBottom)) return false;
    // Left-top sets bit 0, right-top 1, left-bottom 2 and right-bottom 3. A quad squeezed to no
    // width counts as right only, so it never reaches 0b1111; a mirrored or quarter-turned one
    // does.
    boxCorners |= 1 << ((atRight ? 1 : 0) + (atBottom ? 2 : 0));
  }
  return boxCorners == 0b1111 && left <= screen.x + kSlack && top <= screen.y + kSlack &&
         right >= screen.x + screen.width - kSlack && bottom >= screen.y + screen.height - kSlack;
}

void Graphic::Deserialize(const Json& json, TemplateContext&) {
  color_ = fields::Color(json, "color", color_);
  raycastTarget_ = engine::fields::Bool(json, "raycastTarget", raycastTarget_);
}

}  // namespace engine::ui
