/*
 * Draws a two-state switch: Deserialize reads the two theme colours, and Show picks one for the
 * track while it moves the knob and toggles the check. ShowSwitchOf reaches the same Show from a
 * button.
 */
#include "game/services/OnOffSwitch.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "game/services/ThemeColors.h"

namespace game {
namespace {
// Room between the knob and the track's end, in canvas units.
constexpr float kKnobInset = 4;
}  // namespace

void OnOffSwitch::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  onColor = static_cast<ThemeColorEnum>(engine::fields::Int(fields, "onColor", static_cast<int>(onColor)));
  offColor = static_cast<ThemeColorEnum>(engine::fields::Int(fields, "offColor", static_cast<int>(offColor)));
}

void OnOffSwitch::Show(bool on) {
  isOn = on;
  engine::Object* knob = gameObject().Find("Knob");
  engine::Object* mark = gameObject().Find("Knob/Mark");
  if (knob) {
    engine::RectTransform& rect = knob->rect();
    const float side = on ? 1.0f : 0.0f;
    // Anchor and pivot take the same side, so the offset runs from the track's end to the knob's
    // own edge: on leaves the right edge 4 units inside the right end, off the left edge 4 units
    // inside the left.
    rect.SetAnchors({side, 0.5f}, {side, 0.5f});
    rect.SetPivot({side, 0.5f});
    rect.SetAnchoredPosition({on ? -kKnobInset : kKnobInset, 0});
  }
  if (mark) mark->SetActive(on);
  if (auto* track = GetComponent<SpriteColor>()) track->ChangeColor(on ? onColor : offColor);
}

void ShowSwitchOf(engine::ui::Button* button, bool on) {
  engine::Object* found = button ? button->gameObject().Find("Switch") : nullptr;
  if (auto* toggle = found ? found->GetComponent<OnOffSwitch>() : nullptr) toggle->Show(on);
}

}  // namespace game
