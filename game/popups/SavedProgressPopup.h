#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

namespace game {

// Offers to take over another copy of the player's progress (coins and one line per category).
class SavedProgressPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("SavedProgressPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::cloud_save; }
  void OnOpen() override;
  void OnClose() override {}
  engine::ui::Button* DefaultButton() const override { return yes.Get(); }

  engine::Ref<engine::ui::Text> coins;
  engine::Ref<engine::ui::Text> info;
  engine::Ref<engine::ui::Button> yes;
  engine::Ref<engine::ui::Button> no;
};

}  // namespace game
