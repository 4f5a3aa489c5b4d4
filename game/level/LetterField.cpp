/*
 * Shows one letter of the answer, turns a long sideways drag into a clear of the whole answer, and
 * plays the slot's right and wrong animations. isDragged limits a drag to one clear until
 * OnEndDrag resets it.
 */
#include "game/level/LetterField.h"

#include <algorithm>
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
  if (!text) return;
  // Sized for a wide letter, every slot of a narrow row shows the same size; best fit alone would
  // shrink only the wide letters.
  if (largestLetterSize == 0) largestLetterSize = text->maxSize();
  const float width = text->rect().rect().width;
  if (width > 0) {
    // A slot 50 wide gives 50 / 1.1, cut to 45; with template sizes of 10 to 80 the upper limit
    // becomes 45, while a slot 100 wide gives 90 and is held at 80.
    const int fitting = static_cast<int>(width / kWideLetterEms);
    text->SetBestFitSizes(text->minSize(), std::clamp(fitting, text->minSize(), largestLetterSize));
  }
  text->SetText(value);
}

void LetterField::OnDrag(const engine::ui::PointerEventData& data) {
  // Measured from the press position in either direction: a move from 100 to 300 does nothing, one
  // to 301 clears.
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
