#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips the drawing and the touches of everything below to this object's rect.
class RectMask2D : public Component {
  ENGINE_COMPONENT("RectMask2D")
};

}  // namespace engine::ui
