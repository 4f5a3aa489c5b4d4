#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/FadingLine.h"

namespace engine::ui {
class Text;
}

namespace game {

// The main menu's daily puzzle button: opens the day's level on the level screen, shows the
// streak under its label and, once today's daily is solved, looks dimmed and says so when pressed.
class DailyPuzzleButton : public engine::Component {
  ENGINE_COMPONENT("DailyPuzzleButton")

 public:
  // Fields: "title" (path of the button's label), "streak" (path of the line under it).
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> streak;

 protected:
  void Start() override;

 private:
  engine::Task ShowWhenReady();
  void Press();

  engine::Ref<FadingLine> solvedLine;
};

}  // namespace game
