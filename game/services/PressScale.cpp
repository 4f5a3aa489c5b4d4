/*
 * Scales the object down on a press and puts the stored scale back on release or when the
 * component is disabled.
 */
#include "game/services/PressScale.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"

namespace game {

void PressScale::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  scale = engine::fields::Float(fields, "scale", scale);
}

void PressScale::OnPointerDown(const engine::ui::PointerEventData&) {
  const auto* button = GetComponent<engine::ui::Button>();
  // A second press must not store the shrunken scale as the resting one: 0.95 would become 0.9025
  // and Release would restore 0.95.
  if (pressed || (button && !button->IsInteractable())) return;
  pressed = true;
  restScale = rect().localScale();
  rect().SetLocalScale({restScale.x * scale, restScale.y * scale, restScale.z});
}

void PressScale::OnPointerUp(const engine::ui::PointerEventData&) { Release(); }

void PressScale::OnDisable() { Release(); }

void PressScale::Release() {
  if (!pressed) return;
  pressed = false;
  rect().SetLocalScale(restScale);
}

}  // namespace game
