/*
 * Wraps one board button: its text is the letter and its interactable flag tells whether the
 * letter can still be used, so neither is stored twice. A press is only passed on through Clicked,
 * and the subscriber decides where the letter goes.
 */
#include "game/level/Letter.h"

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void Letter::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "textField", textField);
}

void Letter::Awake() {
  if (auto* own = button()) own->onClick().AddListener([this] { OnClick(); });
}

void Letter::OnClick() { Clicked(this); }

const std::string& Letter::Text() const {
  // A reference is returned, so the empty fallback must outlive the call.
  static const std::string none;
  return textField ? textField->text() : none;
}

void Letter::SetText(const std::string& text) {
  if (textField) textField->SetText(text);
}

char32_t Letter::Character() const {
  const std::u32string letters = engine::unicode::Decode(Text());
  return letters.empty() ? 0 : engine::unicode::ToLower(letters.front());
}

engine::ui::Button* Letter::button() const { return GetComponent<engine::ui::Button>(); }

bool Letter::IsAvailable() const {
  auto* own = button();
  return own && own->interactable();
}

void Letter::SetAvailable(bool available) {
  if (auto* own = button()) own->SetInteractable(available);
}

void Letter::PlayFade(bool in) {
  auto* animation = GetComponent<engine::Animation>();
  const char* clip = in ? "FadeIn" : "FadeOut";
  if (animation && animation->HasClip(clip)) animation->Play(clip);
}

// Only the drawing components are switched off, those of inactive children included; the object
// itself stays active and keeps its place on the board.
void Letter::SetShown(bool shown) {
  for (auto* image : gameObject().GetComponentsInChildren<engine::ui::Image>(true)) image->SetEnabled(shown);
  if (textField) textField->SetEnabled(shown);
}

}  // namespace game
