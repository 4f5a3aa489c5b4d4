/*
 * Keeps a line of text opaque for the hold time, then lowers its alpha evenly and deactivates the
 * object. Show resets the clock that Update advances, so a repeated call also undoes a fade in
 * progress.
 */
#include "game/menus/FadingLine.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void FadingLine::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "text", text);
  holdSeconds = engine::fields::Float(fields, "holdSeconds", holdSeconds);
  fadeSeconds = engine::fields::Float(fields, "fadeSeconds", fadeSeconds);
}

engine::ui::CanvasGroup* FadingLine::Group() const { return GetComponent<engine::ui::CanvasGroup>(); }

void FadingLine::Show(const std::string& line) {
  if (text) text->SetText(line);
  shownFor = 0;
  if (auto* group = Group()) group->SetAlpha(1);
  gameObject().SetActive(true);
}

void FadingLine::Hide() { gameObject().SetActive(false); }

bool FadingLine::IsShown() const { return gameObject().activeInHierarchy(); }

void FadingLine::Update() {
  shownFor += engine::Time::unscaledDeltaTime;
  const float fading = shownFor - holdSeconds;
  if (fading >= fadeSeconds) {
    Hide();
    return;
  }
  // With 1.6 seconds of hold and 0.4 of fade, 1.8 seconds gives a fading time of 0.2 and an alpha
  // of 0.5; at 2.0 the branch above hides the line.
  if (auto* group = Group()) group->SetAlpha(fading <= 0 ? 1 : 1 - fading / std::max(fadeSeconds, 0.001f));
}

}  // namespace game
