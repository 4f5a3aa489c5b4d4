/*
 * Lays children out in a single row or column. Sizes adds up their wishes along the line and takes
 * the largest across it, which also lets an outer group measure this one. Apply places widths,
 * then heights, through SetChildrenAlongAxis, sharing out space from the same totals. For an axis
 * the group does not control, children keep their size and are merely positioned.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/Templates.h"

namespace engine::ui {

LayoutSizes LinearLayoutGroup::ChildSizes(const Object& child, int axis) const {
  LayoutSizes sizes;
  if (childControl_[axis]) {
    sizes = GetLayoutSizes(child, axis);
  } else {
    // An uncontrolled child counts at its current size, which is both min and preferred, so it
    // cannot be squeezed.
    const Vec2 size = child.rect().rect().size();
    sizes.min = sizes.preferred = axis == 0 ? size.x : size.y;
  }
  // Forced expansion gives a share of at least 1, so such children split the surplus even if they
  // ask for none.
  if (forceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

LayoutSizes LinearLayoutGroup::Sizes(int axis) const {
  const float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
  // True when the axis runs across the line: x for a column, y for a row.
  const bool acrossLayout = vertical_ != (axis == 1);
  LayoutSizes total{padding, padding, 0};
  const std::vector<Object*> children = LaidOutChildren();
  for (Object* child : children) {
    const LayoutSizes sizes = ChildSizes(*child, axis);
    if (acrossLayout) {
      total.min = std::max(sizes.min + padding, total.min);
      total.preferred = std::max(sizes.preferred + padding, total.preferred);
      total.flexible = std::max(sizes.flexible, total.flexible);
    } else {
      total.min += sizes.min + spacing_;
      total.preferred += sizes.preferred + spacing_;
      total.flexible += sizes.flexible;
    }
  }
  if (!acrossLayout && !children.empty()) {
    // The loop added a gap after every child, and the last one has none. Three children of 50 with
    // spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
    total.min -= spacing_;
    total.preferred -= spacing_;
  }
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

void LinearLayoutGroup::SetChildrenAlongAxis(int axis, const std::vector<Object*>& children) const {
  const float size = axis == 0 ? rect().rect().width : rect().rect().height;
  const float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
  const bool control = childControl_[axis];
  const float alignment = axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
  const auto currentSize = [axis](const Object& child) {
    const Vec2 s = child.rect().rect().size();
    return axis == 0 ? s.x : s.y;
  };

  if (vertical_ != (axis == 1)) {
    const float inner = size - padding;
    for (Object* child : children) {
      const LayoutSizes sizes = ChildSizes(*child, axis);
      // A flexible child fills the inner space; others stop at their preferred size. With size 200
      // and padding 20, a child preferring 100 gets 100, or 180 if flexible. A min above the inner
      // space wins, and the child overflows.
      const float required = std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
      const float start = StartOffset(axis, required);
      if (control) {
        PlaceChild(*child, axis, start, required);
      } else {
        // The child keeps its size and is aligned within the slot it would have filled.
        PlaceChild(*child, axis, start + (required - currentSize(*child)) * alignment);
      }
    }
    return;
  }

  const LayoutSizes total = Sizes(axis);
  float position = axis == 0 ? padding_.left : padding_.top;
  float flexibleMultiplier = 0;
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    if (total.flexible == 0) {
      // Nobody takes the surplus, so the whole block is aligned. Padding is subtracted because
      // StartOffset adds it again.
      position = StartOffset(axis, total.preferred - padding);
    } else {
      // Surplus per unit of flexibility: 60 left over for children with 1 and 2 gives them 20 and
      // 40 more.
      flexibleMultiplier = surplus / total.flexible;
    }
  }
  // How far children grow from min towards preferred. With totals of 100 and 200, a size of 150
  // gives 0.5; below the total min it stays 0 and the line overflows. Equal totals would divide by
  // zero, hence the test.
  const float minToPreferred =
      total.min != total.preferred ? Clamp01((size - total.min) / (total.preferred - total.min)) : 0.0f;
  for (Object* child : children) {
    const LayoutSizes sizes = ChildSizes(*child, axis);
    const float childSize = Lerp(sizes.min, sizes.preferred, minToPreferred) + sizes.flexible * flexibleMultiplier;
    if (control) {
      PlaceChild(*child, axis, position, childSize);
    } else {
      PlaceChild(*child, axis, position + (childSize - currentSize(*child)) * alignment);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child still takes up
    // its share.
    position += childSize + spacing_;
  }
}

std::vector<float> LinearLayoutGroup::Inputs() const {
  std::vector<float> inputs;
  AppendCommonInputs(inputs);
  inputs.insert(inputs.end(), {spacing_, static_cast<float>(childControl_[0]), static_cast<float>(childControl_[1]),
                               static_cast<float>(forceExpand_[0]), static_cast<float>(forceExpand_[1])});
  for (Object* child : LaidOutChildren()) {
    const RectTransform& r = child->rect();
    // PlaceChild writes the anchors and sizeDelta listed here, so a run that changes them is
    // followed by another to confirm the result. The anchored position is not part of the digest.
    inputs.insert(inputs.end(), {r.pivot().x, r.pivot().y, r.anchorMin().x, r.anchorMin().y, r.anchorMax().x,
                                 r.anchorMax().y, r.sizeDelta().x, r.sizeDelta().y});
    for (int axis = 0; axis < 2; ++axis) {
      // An uncontrolled child's wishes are not used on this axis, so they need not cause a new
      // layout.
      if (!childControl_[axis]) continue;
      const LayoutSizes sizes = GetLayoutSizes(*child, axis);
      inputs.insert(inputs.end(), {sizes.min, sizes.preferred, sizes.flexible});
    }
  }
  return inputs;
}

void LinearLayoutGroup::Apply() {
  const std::vector<Object*> children = LaidOutChildren();
  // Widths first: wrapped text needs its width to know its height.
  SetChildrenAlongAxis(0, children);
  SetChildrenAlongAxis(1, children);
}

void LinearLayoutGroup::Deserialize(const Json& json, TemplateContext& context) {
  // The base class reads the padding and alignment that the placement above relies on.
  LayoutGroup::Deserialize(json, context);
  spacing_ = fields::Float(json, "spacing", spacing_);
  childControl_[0] = fields::Bool(json, "childControlWidth", childControl_[0]);
  childControl_[1] = fields::Bool(json, "childControlHeight", childControl_[1]);
  forceExpand_[0] = fields::Bool(json, "childForceExpandWidth", forceExpand_[0]);
  forceExpand_[1] = fields::Bool(json, "childForceExpandHeight", forceExpand_[1]);
}

}  // namespace engine::ui
