#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Text;
}

namespace game {

class Letter;

// One answer slot. A swipe across it clears the whole answer.
class LetterField : public engine::Component, public engine::ui::IDragHandler, public engine::ui::IEndDragHandler {
  ENGINE_COMPONENT("LetterField")

 public:
  // Horizontal distance a swipe must exceed to clear the answer.
  static constexpr float kSwipeToClear = 200;
  // Width of a wide capital (W) in the bold face, in font sizes; the few wider ones (Ж, Ш) are
  // left to best fit.
  static constexpr float kWideLetterEms = 1.1f;

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData& data) override;
  void OnWrongAnswer();
  void OnRightAnswer();

  const std::string& Text() const;
  void SetText(const std::string& value);

  engine::Ref<engine::ui::Text> text;
  bool isEmpty = true;
  bool isLocked = false;
  bool isLast = false;
  bool isDragged = false;
  engine::Ref<Letter> letterReference;

 private:
  void Restart(const char* state);

  // The template's own largest size, before any narrowing.
  int largestLetterSize = 0;
};

}  // namespace game
