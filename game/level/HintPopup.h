#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/content/LocalizationItemType.h"

namespace engine::ui {
class Button;
}

namespace game {

// The hints panel of the level screen: three hint buttons whose labels and prices follow the kind of
// level, and optional share, coins and watch-advert buttons. Showing it pauses the level.
class HintPopup : public engine::Component {
  ENGINE_COMPONENT("HintPopup")

 public:
  // Asks the listeners to fill the panel: the screen attaches the hint handlers, the level state the prices.
  static engine::Event<HintPopup*> OnHintPopupClicked;
  // Set when the prices must be written again before the next showing.
  static bool needRestart;

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void ChangeButtonText(engine::ui::Button* but, LocalizationItemType key);
  void AllDisable();
  void Hide();

  std::array<engine::Ref<engine::ui::Button>, 3> buttons;
  engine::Ref<engine::ui::Button> share;
  engine::Ref<engine::ui::Button> monetization;
  engine::Ref<engine::ui::Button> watchAd;
  // The panel's backdrop; a press on it closes the panel.
  engine::Ref<engine::ui::Button> background;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool filled = false;
};

}  // namespace game
