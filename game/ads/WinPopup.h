#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine::gfx {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The full win screen: the answer, the coins won or lost, the picture, an optional description, and a
// shower of fireworks (or rain after a lost level) until the player continues.
class WinPopup : public engine::Component {
  ENGINE_COMPONENT("WinPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void Initialize();

  engine::Ref<engine::ui::Image> image;
  std::shared_ptr<engine::gfx::Sprite> loseman;
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<engine::ui::Button> multiplyCoins;
  engine::Ref<engine::ui::Button> descriptionButton;
  engine::Ref<engine::ui::Text> answer;
  engine::Ref<engine::ui::Text> cost;
  engine::Ref<engine::Object> mainTransform;
  engine::Ref<engine::ui::Image> wincanvas;
  engine::Ref<engine::Object> descriptionPopup;
  engine::Ref<engine::Object> noImageBack;
  engine::Ref<engine::Object> fireworksCanvas;
  std::optional<engine::Prefab> firework;

 protected:
  void Awake() override;
  // Runs once, when the screen is first shown, after its state machine has started.
  void Start() override;

 private:
  // A level without picture shows the no-image card with its riddle.
  void ShowNoImageBack();
  engine::Task Fireworks(float delay, float shortDelay);
  void Fire(engine::Object* spot);
};

}  // namespace game
