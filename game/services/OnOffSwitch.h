#pragma once

#include "engine/core/Component.h"
#include "game/services/ThemeColor.h"

namespace engine::ui {
class Button;
}

namespace game {

// A drawn on/off switch: a tinted track with a knob (its child "Knob") that sits right (on) or left
// (off), the track in the theme colour of its state and a check (the knob's child "Mark") while on.
// Template fields: "onColor" and "offColor" (theme colour keys).
class OnOffSwitch : public engine::Component {
  ENGINE_COMPONENT("OnOffSwitch")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void Show(bool on);
  bool IsOn() const { return isOn; }

  ThemeColorEnum onColor = ThemeColorEnum::Decorative;
  ThemeColorEnum offColor = ThemeColorEnum::Normal;

 private:
  bool isOn = true;
};

// Shows `on` on the switch of a button (its child "Switch"); a button without one is left alone.
void ShowSwitchOf(engine::ui::Button* button, bool on);

}  // namespace game
