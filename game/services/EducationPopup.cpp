#include "game/services/EducationPopup.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/services/Education.h"

namespace game {

void EducationPopup::Awake() {
  timeToWait = 1.0f;
  timerSet = true;
}

bool EducationPopup::AnyPressHeld() {
  using engine::Input;
  // A tap released within the same frame still counts. Of the keys, typed characters stand for the
  // letter keys, and the two named keys are the others the game reads.
  return Input::GetPointerHeld() || Input::GetPointerDown() || !Input::TypedText().empty() || Input::GetKey("escape") ||
         Input::GetKey("backspace");
}

void EducationPopup::Update() {
  if (timerSet && timer < timeToWait) {
    timer += engine::Time::deltaTime;
  } else {
    timerSet = false;
  }
  if (timerSet || gameObject().IsDestroyPending() || !AnyPressHeld()) return;
  if (textField) engine::World::Current().Destroy(textField.Get());
  engine::World::Current().Destroy(&gameObject());
  Education::StartTimer();
}

}  // namespace game
