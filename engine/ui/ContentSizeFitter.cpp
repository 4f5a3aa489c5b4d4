/*
 * Resizes a rect, axis by axis, to the minimum or preferred size reported for its object, leaving
 * unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/UiFields.h"

namespace engine::ui {

std::vector<float> ContentSizeFitter::Inputs() const {
  // The rect's own size is listed too, so a resize from outside changes the result. A 200 by 50
  // rect with only a horizontal fit preferring 120 gives {200, 50, 120}.
  const Vec2 size = rect().rect().size();
  std::vector<float> inputs{size.x, size.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (fit_[axis] == FitMode::Unconstrained) continue;
    const LayoutSizes sizes = GetLayoutSizes(gameObject(), axis);
    inputs.push_back(fit_[axis] == FitMode::MinSize ? sizes.min : sizes.preferred);
  }
  return inputs;
}

void ContentSizeFitter::Apply() {
  // Width goes first, so the height is then asked for with the new width in place.
  for (int axis = 0; axis < 2; ++axis) {
    if (fit_[axis] == FitMode::Unconstrained) continue;
    const LayoutSizes sizes = GetLayoutSizes(gameObject(), axis);
    const float wanted = fit_[axis] == FitMode::MinSize ? sizes.min : sizes.preferred;
    const Vec2 size = rect().rect().size();
    if ((axis == 0 ? size.x : size.y) != wanted) rect().SetSizeWithCurrentAnchors(axis, wanted);
  }
}

void ContentSizeFitter::Deserialize(const Json& json, TemplateContext& context) {
  const std::initializer_list<std::pair<const char*, FitMode>> names = {
      {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
  fit_[0] = fields::Enum(json, "horizontalFit", names, fit_[0], context);
  fit_[1] = fields::Enum(json, "verticalFit", names, fit_[1], context);
}

}  // namespace engine::ui
