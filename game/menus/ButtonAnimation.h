#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// Drives the animation bool "isPressed" of an animated button.
class ButtonAnim : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
  ENGINE_COMPONENT("ButtonAnim")

 public:
  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void SetPressed(bool pressed);
};

}  // namespace game
