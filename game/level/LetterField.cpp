#include "game/level/LetterField.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/level/LevelFrontendController.h"

namespace game {

void LetterField::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "text", text);
}

const std::string& LetterField::Text() const {
  static const std::string none;
  return text ? text->text() : none;
}

void LetterField::SetText(const std::string& value) {
  if (text) text->SetText(value);
}

void LetterField::OnDrag(const engine::ui::PointerEventData& data) {
  if (isDragged || std::fabs(data.position.x - data.pressPosition.x) <= kSwipeToClear) return;
  if (auto* screen = engine::World::Current().FindObjectOfType<LevelFrontendController>()) screen->ClearAll();
  isDragged = true;
}

void LetterField::OnEndDrag(const engine::ui::PointerEventData&) { isDragged = false; }

void LetterField::OnWrongAnswer() { Restart("letterWrong"); }
void LetterField::OnRightAnswer() { Restart("letterRight"); }

void LetterField::Restart(const char* state) {
  auto* animator = GetComponent<engine::Animator>();
  if (animator && animator->HasState(state)) animator->Play(state, 0);
}

}  // namespace game
