#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Sits on a shown tutorial arrow: after a second on screen, any press takes the arrow and its text
// away. The press still reaches the control below, since neither catches touches.
class EducationPopup : public engine::Component {
  ENGINE_COMPONENT("EducationPopup")

 public:
  float timer = 0;
  float timeToWait = 1.0f;
  bool timerSet = false;
  // The text shown with this arrow.
  engine::Ref<engine::Object> textField;

 protected:
  void Awake() override;
  void Update() override;

 private:
  static bool AnyPressHeld();
};

}  // namespace game
