/*
 * Counts the popup's time on screen frame by frame and, once the wait is over, lets a press
 * destroy the text and the arrow and start the pause in Education.
 */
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
  // A tap released within the same frame still counts.
  return Input::GetPointerHeld() || Input::GetPointerDown() || Input::AnyKey();
}

void EducationPopup::Update() {
  if (timerSet && timer < timeToWait) {
    timer += engine::Time::deltaTime;
  } else {
    timerSet = false;
  }
  // A finger still down from before the wait ended dismisses the popup at once, because held
  // presses count too.
  if (timerSet || gameObject().IsDestroyPending() || !AnyPressHeld()) return;
  if (textField) engine::World::Current().Destroy(textField.Get());
  engine::World::Current().Destroy(&gameObject());
  Education::StartTimer();
}

}  // namespace game
