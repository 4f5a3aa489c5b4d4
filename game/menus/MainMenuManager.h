#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

// The main menu screen: the button panel and the category panel, never shown together. At creation
// it waits for the settings and the content, binds the buttons and, on first start, opens the
// consent notice and/or the language list.
class MainMenuManager : public engine::Component {
  ENGINE_COMPONENT("MainMenuManager")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void PlayHandler();
  // Deletes "saves.json" in the persistent folder; available for binding to a control.
  static void ClearSavedData();

  engine::Ref<engine::Object> categories;
  engine::Ref<engine::Object> buttons;
  engine::Ref<engine::ui::Button> play;
  engine::Ref<engine::ui::Button> about;
  engine::Ref<engine::ui::Button> exit;
  engine::Ref<engine::ui::Button> sounds;
  engine::Ref<engine::ui::Button> settings;
  engine::Ref<engine::ui::Button> debug;
  // Shown by the setting isMoreGamesEnabled; its own MoreGamesButton opens the list.
  engine::Ref<engine::ui::Button> moregames;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task StartUp();
  void OpenSettings();
  void RefreshSoundsButton();

  bool langNotChosen = false;
  std::uint64_t rootLevelSubscription = 0;
};

}  // namespace game
