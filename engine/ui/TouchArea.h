#pragma once

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A graphic that draws nothing and only catches touches over its rect.
class TouchArea : public Graphic {
  ENGINE_COMPONENT("TouchArea")
 public:
  void Draw(gfx::Renderer&, const gfx::Color&, Vec2) override {}
};

}  // namespace engine::ui
