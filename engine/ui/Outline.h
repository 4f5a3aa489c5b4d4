#pragma once

#include "engine/core/Component.h"
#include "engine/gfx/Color.h"

namespace engine::ui {

// Draws the object's graphic four times behind itself, shifted by ±distance (canvas units),
// in the effect colour.
class Outline : public Component {
  ENGINE_COMPONENT("Outline")
 public:
  const gfx::Color& effectColor() const { return effectColor_; }
  void SetEffectColor(const gfx::Color& color) { effectColor_ = color; }
  Vec2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vec2 distance) { effectDistance_ = distance; }
  // The effect's alpha is multiplied by the graphic's.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

  void Deserialize(const Json& fields, TemplateContext& context) override;

 private:
  gfx::Color effectColor_{0, 0, 0, 0.5f};
  Vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine::ui
