#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace game {

// The cloud-save suggestion of the level start. No cloud-save service is connected, so its yes and
// no buttons carry no action; the frame's close button or the escape key leaves it.
class SuggetGPGamesPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("SuggetGPGamesPopup")

 public:
  LocalizationItemType title() const override { return LocalizationItemType::cloud_save; }
  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace game
