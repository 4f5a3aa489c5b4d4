/*
 * Supplies the shared machinery of layout groups: the check that skips needless work, the choice
 * of children, alignment, and the writing of child rects. Relayout compares a digest from Inputs
 * with the last one and calls Apply when they differ or the controller is dirty. Derived groups
 * work out positions from the left or top edge, and PlaceChild turns these into anchors and
 * offsets.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Templates.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

bool LayoutController::Relayout() {
  std::vector<float> inputs = Inputs();
  if (!dirty_ && inputs == lastInputs_) return false;
  Apply();
  // These inputs were taken before Apply. If Apply altered something they cover, the next pass
  // sees a difference and runs again, until the layout settles.
  lastInputs_ = std::move(inputs);
  dirty_ = false;
  return true;
}

std::vector<Object*> LayoutGroup::LaidOutChildren() const {
  std::vector<Object*> out;
  for (const auto& child : gameObject().children())
    if (TakesPartInLayout(*child)) out.push_back(child.get());
  return out;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  const float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
  const float available = axis == 0 ? rect().rect().width : rect().rect().height;
  // With width 300, padding 10 left and 20 right, and 100 required, the surplus is 170; an
  // alignment fraction of 0.5 gives 10 + 85 = 95. Content too large makes the surplus negative, so
  // a nonzero fraction moves the start back past the padding.
  const float surplus = available - (requiredSpace + padding);
  const float alignment = axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
  return (axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

void LayoutGroup::PlaceChild(Object& child, int axis, float position) {
  // The size is read before the anchors move, so the child keeps it even if it was stretched.
  const Vec2 size = child.rect().rect().size();
  PlaceChild(child, axis, position, axis == 0 ? size.x : size.y);
}

void LayoutGroup::PlaceChild(Object& child, int axis, float position, float size) {
  RectTransform& r = child.rect();
  // Writes only what changes: every write invalidates the cached transforms.
  Vec2 anchorMin = r.anchorMin(), anchorMax = r.anchorMax();
  // Both anchors collapse onto the left or top edge, which makes sizeDelta the child's actual size
  // on this axis. The other axis is left alone.
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0;
  } else {
    anchorMin.y = anchorMax.y = 1;
  }
  if (!(anchorMin == r.anchorMin()) || !(anchorMax == r.anchorMax())) r.SetAnchors(anchorMin, anchorMax);
  Vec2 sizeDelta = r.sizeDelta();
  Vec2 position2 = r.anchoredPosition();
  if (axis == 0) {
    sizeDelta.x = size;
    position2.x = position + size * r.pivot().x;
  } else {
    sizeDelta.y = size;
    // Positions count down from the top while y points up, hence the signs. Position 10, size 40
    // and pivot.y 0.5 give -10 - 20 = -30.
    position2.y = -position - size * (1 - r.pivot().y);
  }
  r.SetSizeDelta(sizeDelta);
  r.SetAnchoredPosition(position2);
}

void LayoutGroup::AppendCommonInputs(std::vector<float>& inputs) const {
  const Rect own = rect().rect();
  inputs.insert(inputs.end(), {own.width, own.height, padding_.left, padding_.right, padding_.top, padding_.bottom,
                               static_cast<float>(childAlignment_)});
}

void LayoutGroup::Deserialize(const Json& json, TemplateContext& context) {
  if (auto it = json.find("padding"); it != json.end()) {
    if (it->is_object()) {
      padding_.left = engine::fields::Float(*it, "left", padding_.left);
      padding_.right = engine::fields::Float(*it, "right", padding_.right);
      padding_.top = engine::fields::Float(*it, "top", padding_.top);
      padding_.bottom = engine::fields::Float(*it, "bottom", padding_.bottom);
    } else if (it->is_array() && it->size() == 4) {
      // [left, right, top, bottom]
      float values[4] = {padding_.left, padding_.right, padding_.top, padding_.bottom};
      // An entry that is not a number keeps its current padding.
      for (size_t i = 0; i < 4; ++i)
        if ((*it)[i].is_number()) values[i] = (*it)[i].get<float>();
      padding_ = {values[0], values[1], values[2], values[3]};
    } else if (it->is_number()) {
      const float all = it->get<float>();
      padding_ = {all, all, all, all};
    }
  }
  childAlignment_ = ui::fields::Anchor(json, "childAlignment", childAlignment_, context);
}

}  // namespace engine::ui
