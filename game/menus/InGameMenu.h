#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace game {

// The pause panel of the level screen: sounds, settings, back to the game, main menu, exit, and the
// debug reset of the category. While it is shown the level is paused.
class MenuPopup : public engine::Component {
  ENGINE_COMPONENT("MenuPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void Hide();
  // Brings the sounds button's opacity in line with the music and sound switches.
  void RefreshSoundsButton();

  engine::Ref<engine::ui::Button> sounds;
  engine::Ref<engine::ui::Button> debug;
  engine::Ref<engine::ui::Button> settings;
  engine::Ref<engine::ui::Button> backToGame;
  engine::Ref<engine::ui::Button> backToMainMenu;
  engine::Ref<engine::ui::Button> exit;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace game
