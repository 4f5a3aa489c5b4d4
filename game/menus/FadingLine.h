#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

// A short line of explanation that shows for a moment, then fades out and hides itself. Showing
// it again while it is up replaces its text and starts its time again, so taps never stack lines.
class FadingLine : public engine::Component {
  ENGINE_COMPONENT("FadingLine")

 public:
  // Fields: "text" (path of the label), "holdSeconds", "fadeSeconds".
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void Show(const std::string& line);
  void Hide();
  bool IsShown() const;

  engine::Ref<engine::ui::Text> text;
  float holdSeconds = 1.6f;
  float fadeSeconds = 0.4f;

 protected:
  void Update() override;

 private:
  engine::ui::CanvasGroup* Group() const;

  // Real seconds since the line was last shown: menus keep working while the game is paused.
  float shownFor = 0;
};

}  // namespace game
