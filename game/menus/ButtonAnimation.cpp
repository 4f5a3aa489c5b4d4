/*
 * Passes pointer presses and releases on to the button's animator, starting from released whenever
 * the button is enabled.
 */
#include "game/menus/ButtonAnimation.h"

#include "engine/anim/Animator.h"

namespace game {

void ButtonAnim::OnEnable() { SetPressed(false); }
void ButtonAnim::OnPointerDown(const engine::ui::PointerEventData&) { SetPressed(true); }
void ButtonAnim::OnPointerUp(const engine::ui::PointerEventData&) { SetPressed(false); }

void ButtonAnim::SetPressed(bool pressed) {
  auto* animator = GetComponent<engine::Animator>();
  // Buttons without an animator, or whose animator lacks this parameter, are left alone.
  if (animator && animator->HasParameter("isPressed")) animator->SetBool("isPressed", pressed);
}

}  // namespace game
