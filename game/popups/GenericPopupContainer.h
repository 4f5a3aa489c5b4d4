/*
 * Declares the frame that GenericPopupController creates and fills with pages. The public
 * references come from the template through Deserialize, and the private ones are found from them
 * in Awake.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "game/services/ThemeColor.h"

namespace engine::ui {
class Text;
class Button;
class CanvasGroup;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine::ui
namespace engine {
class Animator;
}

namespace game {

// The shared popup frame: title bar, border colour, close and back buttons and a scrolling content area.
class GenericPopupContainer : public engine::Component {
  ENGINE_COMPONENT("GenericPopupContainer")

 public:
  // Height of the scrolling area at the start of each Show, before the layout adjusts it.
  static constexpr float kViewportHeight = 699;
  // Upper limit that Update enforces; it must stay above kViewportHeight, or every Show would
  // begin at the limit with height control switched off.
  static constexpr float kMaxViewportHeight = 820;

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void SetTitle(const std::string& text);
  engine::Object* SetContent(const engine::Prefab& prefab);
  void Hide();
  void Show();
  void SetColor(ThemeColorEnum color);

  engine::Ref<engine::Object> wrapper;
  engine::Ref<engine::Object> content;
  engine::Ref<engine::Object> scrollView;
  engine::Ref<engine::Object> border;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Button> backButton;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Task ShowAnimation();
  engine::Object* Viewport() const;
  void MatchInkToFrame();

  engine::Ref<engine::ui::CanvasGroup> wrapperGroup;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
  engine::Ref<engine::Animator> animator;
  // Set by the first Update, which makes the wrapper opaque, and never cleared.
  bool isActivated = false;
};

}  // namespace game
