#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace game {

// Other games from the settings' moreGamesItems, one row each; a row opens the game's address.
class MoreGamesPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("MoreGamesPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::more_games; }
  void OnOpen() override;
  void OnClose() override {}

  // The hidden row in the template and the row template it is an instance of.
  engine::Ref<engine::Object> button;
  std::string rowTemplate;

 protected:
  void Awake() override;
};

}  // namespace game
