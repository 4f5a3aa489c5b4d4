/*
 * Turns pointer events and the interactable switch into a click event and a tint on a graphic. The
 * setters and handlers store their change, then call ApplyTint(), which works out the colour
 * afresh from the current state. Clicks go through Press() and do not depend on the pressed flag.
 */
#include "engine/ui/Button.h"

#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

void Button::SetInteractable(bool value) {
  interactable_ = value;
  // Otherwise a button switched off mid-press would still show as pressed once switched on again.
  if (!value) pressed_ = false;
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::SetTransition(Transition transition) {
  transition_ = transition;
  if (transition_ == Transition::None) {
    // ApplyTint() does nothing for None, so the last state colour would stay on the graphic.
    if (Graphic* target = targetGraphic()) target->SetTint(gfx::Color::White());
  }
  ApplyTint();
}

void Button::SetColors(const Colors& colors) {
  colors_ = colors;
  ApplyTint();
}

Graphic* Button::targetGraphic() const {
  if (Graphic* set = targetGraphic_.Get()) return set;
  return GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = Ref<Graphic>(graphic);
  ApplyTint();
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

void Button::OnEnable() { ApplyTint(); }

// The flags are cleared because a press or hover must not outlive the disabling; the tint then
// falls back to normal or disabled.
void Button::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyTint();
}

// Canvas groups above may switch interaction off at any time.
void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
  if (transition_ != Transition::ColorTint || !object()) return;
  Graphic* target = targetGraphic();
  if (!target) return;
  // Disabled wins over pressed, and pressed over highlighted: a button held down under the mouse
  // shows the pressed colour.
  const gfx::Color& state = !IsInteractable() ? colors_.disabled
                            : pressed_        ? colors_.pressed
                            : hovered_        ? colors_.highlighted
                                              : colors_.normal;
  target->SetTint(state * colors_.multiplier);
}

// Fields absent from the template keep their current values. No tint is applied here; OnEnable()
// and LateUpdate() do that.
void Button::Deserialize(const Json& json, TemplateContext& context) {
  interactable_ = engine::fields::Bool(json, "interactable", interactable_);
  transition_ = fields::Enum(json, "transition", {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}},
                             transition_, context);
  if (auto it = json.find("colors"); it != json.end() && it->is_object()) {
    colors_.normal = fields::Color(*it, "normalColor", colors_.normal);
    colors_.highlighted = fields::Color(*it, "highlightedColor", colors_.highlighted);
    colors_.pressed = fields::Color(*it, "pressedColor", colors_.pressed);
    colors_.disabled = fields::Color(*it, "disabledColor", colors_.disabled);
    colors_.multiplier = engine::fields::Float(*it, "colorMultiplier", colors_.multiplier);
  }
  context.Bind(json, "targetGraphic", targetGraphic_);
}

}  // namespace engine::ui
