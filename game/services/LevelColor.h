#pragma once

#include "engine/core/Component.h"
#include "engine/gfx/Color.h"

namespace engine::ui {
class Image;
}

namespace game {

// Tints its image with the colour drawn for the current level, and can blend towards a theme colour
// (or back to the level colour) a step each frame while an animation drives transitionProgress.
class LevelColor : public engine::Component {
  ENGINE_COMPONENT("LevelColor")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  engine::ui::Image* Image() const;

  float applyTransparency = -1;
  float applyLight = -1;
  // A theme colour key; negative means back to the starting colour.
  int transitionTarget = 0;
  float transitionProgress = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::gfx::Color memoColor;
};

}  // namespace game
