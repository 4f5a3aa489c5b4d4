#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/FadingLine.h"

namespace engine::gfx {
struct Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The main menu's daily puzzle button: opens the day's level on the level screen, shows the
// streak under its label and, once today's daily is solved, shows a tick for its icon and says so
// when pressed.
class DailyPuzzleButton : public engine::Component {
  ENGINE_COMPONENT("DailyPuzzleButton")

 public:
  // Fields: "title" (path of the button's label), "streak" (path of the line under it), "icon" (path
  // of its icon) and "solvedSprite" (the icon once today's daily is solved).
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> streak;
  engine::Ref<engine::ui::Image> icon;
  std::shared_ptr<engine::gfx::Sprite> solvedSprite;

 protected:
  void Start() override;

 private:
  engine::Task ShowWhenReady();
  void Press();

  engine::Ref<FadingLine> solvedLine;
};

}  // namespace game
