#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// Shrinks a button a little while it is held, so a touch is felt at once. Template field "scale"
// (default 0.95).
class PressScale : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
  ENGINE_COMPONENT("PressScale")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;
  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;

  float scale = 0.95f;

 protected:
  void OnDisable() override;

 private:
  void Release();

  bool pressed = false;
  engine::Vec3 restScale{1, 1, 1};
};

}  // namespace game
