#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace game {

// Static information about the game; everything it shows is in its template.
class AboutPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("AboutPopup")

 public:
  LocalizationItemType title() const override { return LocalizationItemType::about_button; }
  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace game
