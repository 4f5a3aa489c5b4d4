#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// One letter button of the board. It is available while its button is interactable.
class Letter : public engine::Component {
  ENGINE_COMPONENT("Letter")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void OnClick();
  // The letter it shows, lower-cased; 0 once its text is gone (revealed into a slot).
  char32_t Character() const;
  const std::string& Text() const;
  void SetText(const std::string& text);

  engine::ui::Button* button() const;
  bool IsAvailable() const;
  void SetAvailable(bool available);
  // Plays "FadeOut" or "FadeIn" when the letter has them.
  void PlayFade(bool in);
  // Hidden until the board shows it letter by letter.
  void SetShown(bool shown);

  engine::Ref<engine::ui::Text> textField;
  engine::Event<Letter*> Clicked;

 protected:
  void Awake() override;
};

}  // namespace game
