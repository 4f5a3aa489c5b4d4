#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Listeners of a button's click.
class ButtonClickedEvent {
 public:
  using Token = Event<>::Token;
  Token AddListener(std::function<void()> listener) { return event_.Subscribe(std::move(listener)); }
  void RemoveListener(Token token) { event_.Unsubscribe(token); }
  void RemoveAllListeners() { event_.Clear(); }
  size_t ListenerCount() const { return event_.SubscriberCount(); }
  void Invoke() const { event_.Invoke(); }

 private:
  Event<> event_;
};

// A clickable element. While pressed, disabled, under the mouse (highlighted) or normal it tints
// its target graphic (its own graphic unless one is set).
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  ENGINE_COMPONENT("Button")
 public:
  enum class Transition { None, ColorTint };
  struct Colors {
    gfx::Color normal{1, 1, 1, 1};
    gfx::Color pressed{0.78f, 0.78f, 0.78f, 1};
    gfx::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1;
    gfx::Color highlighted{0.92f, 0.92f, 0.92f, 1};  // under the mouse
  };

  ButtonClickedEvent& onClick() { return onClick_; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable and not switched off by a canvas group above.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition transition);
  const Colors& colors() const { return colors_; }
  void SetColors(const Colors& colors);
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  // Raises onClick when interactable, as a click does.
  void Press();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyTint();

  ButtonClickedEvent onClick_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  Transition transition_ = Transition::ColorTint;
  Colors colors_;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine::ui
