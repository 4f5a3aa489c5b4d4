#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// A scroll area: dragging moves `content` inside `viewport` (this object unless set), with
// inertia after release. Clamped stops at the edges; Elastic lets the content overshoot and
// springs it back. The mouse wheel moves the content by `scrollSensitivity` units a notch and
// never past its ends.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENGINE_COMPONENT("ScrollRect")
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Object* content() const { return content_.Get(); }
  void SetContent(Object* content) { content_ = Ref<Object>(content); }
  Object* viewport() const;
  void SetViewport(Object* viewport) { viewport_ = Ref<Object>(viewport); }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // Fraction of the velocity left after one second.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  // Canvas units the content moves for one wheel notch.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }

  // 0 shows the bottom (left) end of the content, 1 the top (right) end.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  // Moves the content the least that shows all of `target` (a part of the content), as far as
  // the content's ends allow; stops the inertia.
  void ScrollIntoView(const Object& target);

  // Raised with the normalized position whenever the content moves.
  Event<Vec2>& onValueChanged() { return onValueChanged_; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  // The content's rect in viewport space, grown to the viewport where it is smaller.
  Bounds ContentBounds() const;
  // How far the content must move (after moving by `delta`) to sit inside the viewport; none
  // for Unrestricted movement.
  Vec2 CalculateOffset(Vec2 delta) const;
  // The same, whatever the movement type.
  Vec2 OffsetInside(Vec2 delta) const;
  void SetContentPosition(Vec2 anchoredPosition);
  Vec2 ViewportLocal(Vec2 canvasPoint) const;
  // The box round an object's corners, in the viewport's local space.
  Bounds BoundsInViewport(const Object& object) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);

  Ref<Object> content_;
  Ref<Object> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 100;

  bool dragging_ = false;
  Vec2 velocity_{};
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 previousPosition_{};
  bool hasPrevious_ = false;
  Event<Vec2> onValueChanged_;
};

}  // namespace engine::ui
