#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

// The coins offer of the level screen: a rewarded advert for coins when an advertising network is on.
// This build has no in-app purchase store, so it shows no product rows.
class MonetizationPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("MonetizationPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::get_coins; }
  void OnOpen() override;
  void OnClose() override {}

  engine::Ref<engine::ui::Button> watchAd;
  engine::Ref<engine::Object> iapBtn;
};

}  // namespace game
