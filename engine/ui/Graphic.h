#pragma once

#include "engine/core/Component.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Renderer.h"

namespace engine::ui {

// How one graphic is drawn this frame: the group opacity above it and where to shift it (in
// screen pixels; outlines draw shifted copies).
struct DrawState {
  float groupAlpha = 1;
  Vec2 screenOffset{};
};

// Anything drawn on a canvas. `color` is the graphic's own colour; `tint` is a multiplier the
// button transitions own, so game code setting the colour and a pressed tint do not fight.
class Graphic : public Component {
 public:
  const gfx::Color& color() const { return color_; }
  void SetColor(const gfx::Color& color) { color_ = color; }
  const gfx::Color& tint() const { return tint_; }
  void SetTint(const gfx::Color& tint) { tint_ = tint; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The colour the graphic is drawn with before group opacity.
  gfx::Color EffectiveColor() const { return color_ * tint_; }

  // Draws the graphic, with its outline first when it has one.
  void Render(gfx::Renderer& renderer, const DrawState& state);
  // Draws the graphic once in `color` (group alpha already applied).
  virtual void Draw(gfx::Renderer& renderer, const gfx::Color& color, Vec2 screenOffset) = 0;
  // Whether drawing at `groupAlpha` paints every pixel of `screen` (screen pixels) opaquely, so
  // nothing drawn there before can show: an unrotated rect over all of it, in a fully opaque colour
  // and content.
  bool CoversOpaquely(const Rect& screen, float groupAlpha) const;

  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  // The graphic's rect as a screen quad, shifted by `screenOffset` pixels.
  gfx::Quad ScreenQuad(const Rect& localRect, Vec2 screenOffset) const;
  // Whether the graphic's content, its colour aside, leaves no pixel of its rect transparent.
  virtual bool FillsRectOpaquely() const { return false; }

  gfx::Color color_ = gfx::Color::White();
  gfx::Color tint_ = gfx::Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
