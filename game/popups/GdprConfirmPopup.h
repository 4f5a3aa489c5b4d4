#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

// The data-collection notice. Until the player confirms it (preference "confirmed") it cannot be
// dismissed; confirming leads to the advert choice when an ad network is configured.
class GdprConfirmPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("GdprConfirmPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::privacy_policy; }
  void OnOpen() override;
  void OnClose() override {}
  engine::ui::Button* DefaultButton() const override { return confirm.Get(); }

  engine::Ref<engine::ui::Button> confirm;
  engine::Ref<engine::ui::Button> more;

 private:
  void Confirm();
};

}  // namespace game
