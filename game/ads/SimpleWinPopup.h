#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The compact win screen: the answer, the coins, and the description on request.
class SimpleWinPopup : public engine::Component {
  ENGINE_COMPONENT("SimpleWinPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  engine::Ref<engine::ui::Text> answer;
  engine::Ref<engine::ui::Text> cost;
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<engine::ui::Button> description;
  engine::Ref<engine::ui::Button> doubleCoins;
  engine::Ref<engine::Object> actions;
  engine::Ref<engine::Object> descriptionPopup;
  bool isDescription = false;
  bool isMultiply = false;

 protected:
  // Runs once, when the screen is first shown, after its state machine has started.
  void Start() override;

 private:
  void SetUp();
};

}  // namespace game
