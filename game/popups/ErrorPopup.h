#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

namespace game {

// A blocking failure: the message the opener left in the controller, with reload and quit buttons
// captioned from the loading settings (so they exist even when the content failed to load).
class ErrorPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("ErrorPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::unable_to_continue; }
  void OnOpen() override;
  void OnClose() override {}
  engine::ui::Button* DefaultButton() const override { return reload.Get(); }

  engine::Ref<engine::ui::Button> reload;
  engine::Ref<engine::ui::Button> quit;
  engine::Ref<engine::ui::Text> message;
};

}  // namespace game
