#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/RewardedStatus.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The win screens' offer to multiply the level's reward for a rewarded advert. It pays once: a
// watched advert adds the missing multiples and the button goes; an advert not watched disables it
// until the next one is ready.
class MultiplyCoinsButton : public engine::Component {
  ENGINE_COMPONENT("MultiplyCoinsButton")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void ShowAd();

  engine::Ref<engine::ui::Text> multiplayer;
  engine::Ref<engine::ui::Button> but;

 protected:
  // Set-up, once, when the button is first shown.
  void Start() override;

 private:
  void Watched();
  void NotWatched();
};

}  // namespace game
