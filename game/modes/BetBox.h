#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The panel on which the player stakes coins before the answers of a variant level appear: four
// bet buttons, each labelled with its value, and the button that confirms the bet.
class BetBox : public engine::Component {
  ENGINE_COMPONENT("BetBox")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // The value labels; each one's parent is its bet button.
  std::vector<engine::Ref<engine::ui::Text>> buttons;
  engine::Ref<engine::ui::Button> betBut;

 protected:
  void Awake() override;
};

}  // namespace game
