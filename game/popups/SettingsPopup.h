#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

// Music and sound switches and the entries to the language list, the privacy page and cloud saving.
class SettingsPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("SettingsPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::settings; }
  void OnOpen() override;
  void OnClose() override {}

  // Raised after the music or the sound switch was toggled.
  engine::Event<> OnSoundsChange;

  engine::Ref<engine::ui::Button> language;
  engine::Ref<engine::ui::Button> gdpr;
  engine::Ref<engine::ui::Button> googleplay;
  engine::Ref<engine::ui::Button> music;
  engine::Ref<engine::ui::Button> sounds;
  engine::Ref<engine::Object> gpError;

 private:
  engine::Task SoundButtons();
};

}  // namespace game
