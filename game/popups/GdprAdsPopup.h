#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

// The choice between personalised (yes) and non-personalised (no) adverts. The chosen button
// shows the Secondary colour. The choice closes the whole frame when `closeOnClick`, otherwise it
// returns to the previous page.
class GdprAdsPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("GdprAdsPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::ads_settings; }
  void OnOpen() override;
  void OnClose() override {}
  engine::ui::Button* DefaultButton() const override { return yes.Get(); }

  engine::Ref<engine::ui::Button> yes;
  engine::Ref<engine::ui::Button> no;
  bool closeOnClick = false;

 private:
  void Choose(bool nonPersonalized);
};

}  // namespace game
