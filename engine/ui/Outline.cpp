/*
 * Reads the effect's colour, distance and alpha switch from template JSON, passing each current
 * value along as the fallback for its field.
 */
#include "engine/ui/Outline.h"

#include "engine/core/Templates.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

void Outline::Deserialize(const Json& json, TemplateContext&) {
  effectColor_ = fields::Color(json, "effectColor", effectColor_);
  effectDistance_ = engine::fields::Vector2(json, "effectDistance", effectDistance_);
  useGraphicAlpha_ = engine::fields::Bool(json, "useGraphicAlpha", useGraphicAlpha_);
}

}  // namespace engine::ui
