/*
 * Finds whether a canvas is the topmost one and reads its settings from a template.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Templates.h"

namespace engine::ui {

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent, so the object's own canvas does not count against it.
  for (Object* above = gameObject().parent(); above; above = above->parent())
    if (above->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Deserialize(const Json& json, TemplateContext&) {
  referenceResolution_ = fields::Vector2(json, "referenceResolution", referenceResolution_);
  matchWidthOrHeight_ = fields::Float(json, "matchWidthOrHeight", matchWidthOrHeight_);
  overrideSorting_ = fields::Bool(json, "overrideSorting", overrideSorting_);
  sortingOrder_ = fields::Int(json, "sortingOrder", sortingOrder_);
}

}  // namespace engine::ui
