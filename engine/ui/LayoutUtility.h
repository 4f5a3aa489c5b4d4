#pragma once

namespace engine {
class Object;
}

namespace engine::ui {

// What an object asks of a layout along one axis (0 across, 1 up).
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

// From its layout group, text or image, overridden by its LayoutElement.
LayoutSizes GetLayoutSizes(const Object& object, int axis);
// Active and not ignoring layout.
bool TakesPartInLayout(const Object& object);

}  // namespace engine::ui
