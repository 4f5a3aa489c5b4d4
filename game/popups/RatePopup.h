#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

// Asks the player to rate the game in the store. Rating or refusing stores "rate" = 1 so the level
// start does not ask again; "later" only closes.
class RatePopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("RatePopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::empty; }
  void OnOpen() override;
  void OnClose() override {}
  engine::ui::Button* DefaultButton() const override { return rate.Get(); }

  void RateApp();

  engine::Ref<engine::ui::Button> later;
  engine::Ref<engine::ui::Button> never;
  engine::Ref<engine::ui::Button> rate;
};

}  // namespace game
