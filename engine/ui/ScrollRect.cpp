/*
 * Moves a content object under a viewport in answer to drags, the wheel and direct requests, and
 * lets it glide or spring back afterwards. Bounds are measured in the space of the content's
 * parent, so a difference between them can be added straight to the content's anchored position.
 * While a drag places the content, LateUpdate measures its speed; once the drag ends, that speed
 * feeds the inertia or the elastic return. Drags, the wheel, ScrollIntoView and LateUpdate all
 * move the content through SetContentPosition, which reports the change to onValueChanged_.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {
namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Resistance of an elastic overshoot: grows slower the further the content is pulled.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Keeps the sign of the overshoot and stays below viewSize in magnitude. In a view of 550, a
  // pull of 100 gives (1 - 1 / 1.1) * 550, so the content moves only 50 past its edge.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps omega finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make the
  // spring diverge.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step reached or passed the target; it then stops there with zero velocity
  // instead of swinging back. The division needs a positive deltaTime, which LateUpdate ensures.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = (result - target) / deltaTime;
  }
  return result;
}

}  // namespace

// Without a viewport set, the object that holds this component is the window.
Object* ScrollRect::viewport() const {
  if (Object* set = viewport_.Get()) return set;
  return object();
}

// Converts into the space of the content's parent, whatever the viewport is; without a content or
// parent the point comes back unchanged.
Vec2 ScrollRect::ViewportLocal(Vec2 canvasPoint) const {
  Object* content = content_.Get();
  Object* space = content ? content->parent() : nullptr;
  return space ? space->rect().WorldToLocal().Apply(canvasPoint) : canvasPoint;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Vec2 corners[4];
  viewport()->rect().GetWorldCorners(corners);
  Bounds bounds{ViewportLocal(corners[0]), ViewportLocal(corners[0])};
  // All four corners are compared because a rotated rect can have any of them outermost.
  for (const Vec2& corner : corners) {
    const Vec2 p = ViewportLocal(corner);
    bounds.min = {std::fmin(bounds.min.x, p.x), std::fmin(bounds.min.y, p.y)};
    bounds.max = {std::fmax(bounds.max.x, p.x), std::fmax(bounds.max.y, p.y)};
  }
  return bounds;
}

ScrollRect::Bounds ScrollRect::BoundsInViewport(const Object& object) const {
  Vec2 corners[4];
  object.rect().GetWorldCorners(corners);
  Bounds bounds{ViewportLocal(corners[0]), ViewportLocal(corners[0])};
  for (const Vec2& corner : corners) {
    const Vec2 p = ViewportLocal(corner);
    bounds.min = {std::fmin(bounds.min.x, p.x), std::fmin(bounds.min.y, p.y)};
    bounds.max = {std::fmax(bounds.max.x, p.x), std::fmax(bounds.max.y, p.y)};
  }
  return bounds;
}

// Dereferences the content unchecked, so callers test content_ first. The result is never smaller
// than the view, apart from rounding.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  Object* content = content_.Get();
  Bounds bounds = BoundsInViewport(*content);
  // Content smaller than the viewport rests against the side its pivot names.
  const Bounds view = ViewBounds();
  const Vec2 pivot = content->rect().pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = Axis(view.size(), axis) - Axis(bounds.size(), axis);
    if (excess <= 0) continue;
    // The missing size is split by the pivot. With a view 500 high, content 200 high and pivot y
    // 1, the bottom drops by 300 and the top stays, so the content is held to the top.
    SetAxis(bounds.min, axis, Axis(bounds.min, axis) - excess * Axis(pivot, axis));
    SetAxis(bounds.max, axis, Axis(bounds.max, axis) + excess * (1 - Axis(pivot, axis)));
  }
  return bounds;
}

// Drags and LateUpdate ask here and so respect Unrestricted; the wheel and ScrollIntoView call
// OffsetInside directly and stay within the edges in every mode.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  if (movementType_ == MovementType::Unrestricted) return {};
  return OffsetInside(delta);
}

// Returns the correction to add after moving by `delta` so that no gap shows inside the view. With
// a view from 0 to 500 and content from -100 to 900, a delta of 150 puts the left edge at 50 and
// yields -50.
Vec2 ScrollRect::OffsetInside(Vec2 delta) const {
  Vec2 offset;
  if (!content_) return offset;
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const Vec2 min = content.min + delta, max = content.max + delta;
  if (horizontal_) {
    if (min.x > view.min.x) {
      offset.x = view.min.x - min.x;
    } else if (max.x < view.max.x) {
      offset.x = view.max.x - max.x;
    }
  }
  if (vertical_) {
    if (max.y < view.max.y) {
      offset.y = view.max.y - max.y;
    } else if (min.y > view.min.y) {
      offset.y = view.min.y - min.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  Object* content = content_.Get();
  if (!content) return;
  const Vec2 current = content->rect().anchoredPosition();
  // An axis that is switched off keeps its current position, whatever the caller computed.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  // Listeners are told only about real changes, so a content at rest raises no events.
  if (position == current) return;
  content->rect().SetAnchoredPosition(position);
  onValueChanged_.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (!content_) return 0;
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
  // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
  if (hidden <= 0.0001f) return Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
  // 0 is the left or bottom end, 1 the right or top. Content of 1500 in a view of 500 hides 1000;
  // with 250 of that below the view the result is 0.25.
  return (Axis(view.min, axis) - Axis(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  Object* content = content_.Get();
  if (!content) return;
  const Bounds view = ViewBounds();
  const Bounds bounds = ContentBounds();
  const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
  // The inverse of NormalizedPosition: the content's lower edge belongs `value * hidden` before
  // the view's. The value is not clamped.
  const float wantedMin = Axis(view.min, axis) - value * hidden;
  const float delta = wantedMin - Axis(bounds.min, axis);
  // Differences this small are rounding and would only cause needless events.
  if (std::fabs(delta) > 0.01f) {
    Vec2 position = content->rect().anchoredPosition();
    SetAxis(position, axis, Axis(position, axis) + delta);
    // Written directly rather than through SetContentPosition, so this also moves an axis that is
    // closed to scrolling.
    content->rect().SetAnchoredPosition(position);
    onValueChanged_.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
  }
  // Otherwise a glide still under way would carry the content off the requested position.
  SetAxis(velocity_, axis, 0);
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  Object* content = content_.Get();
  if (!content || !isActiveAndEnabled()) return;
  // Touching a gliding list with a drag stops it.
  velocity_ = {};
  dragging_ = true;
  // From the press, so the content follows the finger exactly, threshold included.
  pointerStart_ = ViewportLocal(data.pressPosition);
  contentStart_ = content->rect().anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  Object* content = content_.Get();
  if (!dragging_ || !content || !isActiveAndEnabled()) return;
  // Computed from the start of the drag, not added up per event, so resistance and clamping in one
  // event do not build up in the next.
  Vec2 position = contentStart_ + (ViewportLocal(data.position) - pointerStart_);
  // The bounds are measured where the content is now, hence the difference from its current
  // position.
  const Vec2 offset = CalculateOffset(position - content->rect().anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    const Vec2 viewSize = ViewBounds().size();
    // The position was just put on the edge; subtracting the damped correction lets it go past
    // again, by less than the finger did.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentPosition(position);
}

// velocity_ is left as measured, for LateUpdate to carry on with.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
  Object* content = content_.Get();
  // A drag in progress owns the content's position.
  if (!content || dragging_ || !isActiveAndEnabled()) return;
  Vec2 notches = data.scrollDelta;
  // A list that only runs sideways takes the ordinary wheel too.
  if (horizontal_ && !vertical_ && notches.x == 0) notches.x = -notches.y;
  // The wheel turned away from the player shows what is above: the content moves down.
  const Vec2 delta = notches * -scrollSensitivity_;
  const Vec2 move{horizontal_ ? delta.x : 0, vertical_ ? delta.y : 0};
  velocity_ = {};
  // The wheel stops at the edges even in Elastic mode, with no overshoot.
  SetContentPosition(content->rect().anchoredPosition() + move + OffsetInside(move));
}

// Shifts the content just far enough to bring a target that fits the view inside its edges. One
// already in view needs no shift, but a glide is stopped all the same.
void ScrollRect::ScrollIntoView(const Object& target) {
  Object* content = content_.Get();
  if (!content || dragging_ || !isActiveAndEnabled()) return;
  const Bounds shown = BoundsInViewport(target);
  const Bounds view = ViewBounds();
  Vec2 move;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    // A target larger than the view shows its top (left) end.
    if (Axis(shown.min, axis) < Axis(view.min, axis)) SetAxis(move, axis, Axis(view.min, axis) - Axis(shown.min, axis));
    if (Axis(shown.max, axis) + Axis(move, axis) > Axis(view.max, axis))
      SetAxis(move, axis, Axis(view.max, axis) - Axis(shown.max, axis));
  }
  velocity_ = {};
  SetContentPosition(content->rect().anchoredPosition() + move + OffsetInside(move));
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // The content may be moved while disabled; a stale previous position would then read as a burst
  // of speed.
  hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
  Object* content = content_.Get();
  // Real time, so lists keep moving while the game is paused.
  const float dt = Time::unscaledDeltaTime;
  if (!content || dt <= 0) return;
  const Vec2 offset = CalculateOffset({});
  Vec2 position = content->rect().anchoredPosition();
  // At rest within the edges there is nothing to do; during a drag OnDrag sets the position.
  if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
    for (int axis = 0; axis < 2; ++axis) {
      const bool enabledAxis = axis == 0 ? horizontal_ : vertical_;
      if (!enabledAxis) {
        SetAxis(velocity_, axis, 0);
        continue;
      }
      float speed = Axis(velocity_, axis);
      if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0) {
        const float from = Axis(position, axis);
        // The spring takes over from inertia on an axis past its edge, starting from the current
        // speed, so a fling runs on a little before it returns.
        SetAxis(position, axis, SmoothDamp(from, from + Axis(offset, axis), speed, elasticity_, dt));
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia_) {
        // The rate is the share of speed left after one second, so the decay does not depend on
        // frame rate: a rate of 0.25 halves the speed in half a second.
        speed *= std::pow(decelerationRate_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        SetAxis(position, axis, Axis(position, axis) + speed * dt);
      } else {
        speed = 0;
      }
      SetAxis(velocity_, axis, speed);
    }
    // The new position is not applied yet, so the pending move is passed in and cut back to the
    // edge.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->rect().anchoredPosition());
    SetContentPosition(position);
  }
  const Vec2 now = content->rect().anchoredPosition();
  // Needs a position from an earlier frame to measure against.
  if (dragging_ && inertia_ && hasPrevious_) {
    const Vec2 followed = (now - previousPosition_) / dt;
    // Blending evens out jitter in the finger's speed: a frame of 0.02 s takes in 20% of the new
    // value, one of 0.1 s or longer all of it.
    velocity_ = Vec2::Lerp(velocity_, followed, std::min(1.0f, dt * 10));
  }
  previousPosition_ = now;
  hasPrevious_ = true;
}

// Binds the two object references through the context; the remaining settings are read with their
// current values as fallbacks.
void ScrollRect::Deserialize(const Json& json, TemplateContext& context) {
  context.Bind(json, "content", content_);
  context.Bind(json, "viewport", viewport_);
  horizontal_ = engine::fields::Bool(json, "horizontal", horizontal_);
  vertical_ = engine::fields::Bool(json, "vertical", vertical_);
  movementType_ = fields::Enum(json, "movementType",
                               {{"Unrestricted", MovementType::Unrestricted},
                                {"Elastic", MovementType::Elastic},
                                {"Clamped", MovementType::Clamped}},
                               movementType_, context);
  elasticity_ = engine::fields::Float(json, "elasticity", elasticity_);
  inertia_ = engine::fields::Bool(json, "inertia", inertia_);
  decelerationRate_ = engine::fields::Float(json, "decelerationRate", decelerationRate_);
  scrollSensitivity_ = engine::fields::Float(json, "scrollSensitivity", scrollSensitivity_);
}

}  // namespace engine::ui
