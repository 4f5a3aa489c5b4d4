#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace game {

// One row per configured language, with its name and flag. Choosing another language stores it,
// resets the hint state of the saved progress and reloads the game.
class LanguagesPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("LanguagesPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::language; }
  void OnOpen() override;
  // Closing the list counts as a choice, so it is not offered again at start.
  void OnClose() override;

  void ChangeLanguage(const std::string& lang);

  // The hidden row in the template and the row template it is an instance of.
  engine::Ref<engine::Object> language;
  std::string rowTemplate;

 protected:
  void Awake() override;
};

}  // namespace game
