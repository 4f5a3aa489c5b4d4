/*
 * Loads the layout overrides from JSON, passing the current value of each field as its fallback,
 * so a template that names a few sizes leaves the others as they were.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Templates.h"

namespace engine::ui {

void LayoutElement::Deserialize(const Json& json, TemplateContext&) {
  ignoreLayout_ = fields::Bool(json, "ignoreLayout", ignoreLayout_);
  minWidth_ = fields::Float(json, "minWidth", minWidth_);
  minHeight_ = fields::Float(json, "minHeight", minHeight_);
  preferredWidth_ = fields::Float(json, "preferredWidth", preferredWidth_);
  preferredHeight_ = fields::Float(json, "preferredHeight", preferredHeight_);
  flexibleWidth_ = fields::Float(json, "flexibleWidth", flexibleWidth_);
  flexibleHeight_ = fields::Float(json, "flexibleHeight", flexibleHeight_);
}

}  // namespace engine::ui
