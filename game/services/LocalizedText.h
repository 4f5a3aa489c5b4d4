#pragma once

#include "engine/core/Component.h"
#include "game/content/LocalizationItemType.h"

namespace engine::ui {
class Text;
}

namespace game {

// Shows the current language's text of `key` on the text label of its object, once the content is
// loaded. Template fields: "key" (a key name such as "play_button", or its number), "toUpperCase",
// "toLowerCase".
class LocalizedText : public engine::Component {
  ENGINE_COMPONENT("LocalizedText")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void SetValue();
  engine::Task Initialize();

  LocalizationItemType key = LocalizationItemType::empty;
  bool toUpperCase = false;
  bool toLowerCase = false;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::ui::Text> text;
};

}  // namespace game
