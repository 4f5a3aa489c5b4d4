/*
 * Answers the two questions layout groups ask about a child: whether it takes part, and what sizes
 * it wants. Sizes come from the object's content first, and an enabled LayoutElement then replaces
 * single values.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui {

bool TakesPartInLayout(const Object& object) {
  if (!object.activeSelf() || object.IsDestroyPending()) return false;
  const LayoutElement* element = object.GetComponent<LayoutElement>();
  return !(element && element->enabled() && element->ignoreLayout());
}

LayoutSizes GetLayoutSizes(const Object& object, int axis) {
  LayoutSizes sizes;
  const auto* group = object.GetComponent<LayoutGroup>();
  const auto* text = object.GetComponent<Text>();
  const auto* image = object.GetComponent<Image>();
  // The first enabled source wins, so a group's sizes hide those of a text or image on the same
  // object.
  if (group && group->enabled()) {
    sizes = group->Sizes(axis);
  } else if (text && text->enabled()) {
    // Text height depends on the current width, so widths must be placed before heights are asked
    // for.
    const Vec2 preferred = axis == 0 ? text->PreferredSize() : text->PreferredSize(object.rect().rect().width);
    sizes.preferred = axis == 0 ? preferred.x : preferred.y;
  } else if (image && image->enabled()) {
    const Vec2 native = image->NativeSize();
    sizes.preferred = axis == 0 ? native.x : native.y;
  }
  if (const auto* element = object.GetComponent<LayoutElement>(); element && element->enabled()) {
    const float min = axis == 0 ? element->minWidth() : element->minHeight();
    const float preferred = axis == 0 ? element->preferredWidth() : element->preferredHeight();
    const float flexible = axis == 0 ? element->flexibleWidth() : element->flexibleHeight();
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
  }
  // Keeps preferred from falling below min, which callers interpolate between: min 120 with
  // preferred 100 yields 120.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

}  // namespace engine::ui
