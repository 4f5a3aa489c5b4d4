/*
 * Feeds queued pointer events to handler components, one gesture at a time, with the gesture held
 * in static state. A press raycasts and fixes the down, click and drag targets; moves and the
 * release then go to those remembered objects, wherever the pointer has got to. Hover and wheel
 * run after the queue, so they see the gesture as the last event left it. Events find their
 * handler by walking up from the object that was hit, and Execute makes the calls, skipping
 * handlers that have died or been disabled meanwhile.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

// A disabled handler does not count, so FindHandler goes on to the parents past an object whose
// only handler is switched off.
template <class Handler>
bool Handles(const Object& object) {
  for (const auto& component : object.components())
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
  return false;
}

// The nearest object, from `start` up, with a live handler of this kind.
template <class Handler>
Object* FindHandler(Object* start) {
  for (Object* node = start; node; node = node->parent())
    if (Handles<Handler>(*node)) return node;
  return nullptr;
}

// Calls every live handler of this kind on `target` (a handler may destroy or disable others).
template <class Handler, class Call>
bool Execute(Object* target, Call call) {
  if (!target) return false;
  // Collected before any call, as a handler may change the component list while it would still be
  // walked. Disabled components are collected too: the check comes right before each call, so one
  // that an earlier handler switches on still gets the event.
  std::vector<Ref<Component>> handlers;
  for (const auto& component : target->components())
    if (dynamic_cast<Handler*>(component.get())) handlers.emplace_back(component.get());
  bool handled = false;
  for (const auto& ref : handlers) {
    Component* component = ref.Get();
    if (!component || !component->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(component));
    handled = true;
  }
  return handled;
}

bool Inside(const Graphic& graphic, Vec2 canvasPoint) {
  const RectTransform& r = graphic.rect();
  const Affine2& m = r.LocalToWorld();
  // A rect scaled to nothing has no inverse, so it cannot be hit.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  // Testing in the rect's own space hits a rotated graphic by its real shape, not by its bounding
  // box.
  return r.rect().Contains(m.Inverse().Apply(canvasPoint));
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(World& world, Vec2 screenPoint) {
  std::vector<Graphic*> hits;
  const Vec2 canvasPoint = Screen::ToCanvas(screenPoint);
  // The letterbox bars take no touches, even where a graphic reaches under them.
  if (!Screen::Viewport().Contains(screenPoint)) return hits;
  const std::vector<DrawItem>& items = BuildDrawList(world);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // Skipping goes on to the items below, so a graphic that is no touch target does not shield
    // what it covers.
    if (!it->graphic->raycastTarget() || !it->blocksRaycasts) continue;
    // The clip is in screen pixels and the rect test in canvas units, hence the two forms of the
    // same point.
    if (it->clipped && !it->clip.Contains(screenPoint)) continue;
    if (Inside(*it->graphic, canvasPoint)) hits.push_back(it->graphic);
  }
  return hits;
}

Graphic* EventSystem::Raycast(World& world, Vec2 screenPoint) {
  const std::vector<Graphic*> hits = RaycastAll(world, screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

// Leaves the gesture state alone: downTarget_ stays the object that was really pressed, so a relay
// that forwards the down also has to forward the up.
bool EventSystem::SendPointerDown(Object* target, const PointerEventData& data) {
  return Execute<IPointerDownHandler>(FindHandler<IPointerDownHandler>(target),
                                      [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

bool EventSystem::SendPointerUp(Object* target, const PointerEventData& data) {
  return Execute<IPointerUpHandler>(FindHandler<IPointerUpHandler>(target),
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

bool EventSystem::SendPointerClick(Object* target, const PointerEventData& data) {
  return Execute<IPointerClickHandler>(FindHandler<IPointerClickHandler>(target),
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::Reset() {
  ResetGesture();
  hovered_.Reset();
  lastHoverPoint_.reset();
  hoverFramesSkipped_ = kStillHoverFrames;  // the next frame tests the hover afresh
}

// Leaves the hover alone, as this runs at both ends of a gesture while the mouse may stay over the
// same object.
void EventSystem::ResetGesture() {
  pressed_ = false;
  eligibleForClick_ = false;
  data_ = {};
  downTarget_.Reset();
  clickTarget_.Reset();
  dragTarget_.Reset();
}

void EventSystem::Process(World& world) {
  // Events are handled in the order they came, so a down and an up within one frame still make a
  // click.
  for (const Input::PointerEvent& event : Input::PointerEvents()) {
    switch (event.phase) {
      case Input::PointerPhase::Down: Press(world, event.position); break;
      case Input::PointerPhase::Move: Move(world, event.position); break;
      case Input::PointerPhase::Up: Release(world, event.position); break;
    }
  }
  Hover(world);
  ScrollWheel(world);
}

void EventSystem::Hover(World& world) {
  // An object switched off loses the hover, so it hears the enter again when it comes back.
  if (hovered_ && !hovered_->activeInHierarchy()) hovered_.Reset();
  const std::optional<Vec2> point = Input::HoverPosition();
  // A still mouse is tested again ten times a second, not every frame: the raycast is most of a
  // resting screen's cost, and a highlight catching up within 0.1 s looks the same.
  const bool moved = point.has_value() != lastHoverPoint_.has_value() || (point && !(*point == *lastHoverPoint_));
  // With kStillHoverFrames at 5, five frames are skipped and the sixth tests again: ten tests a
  // second at 60 frames a second.
  if (!moved && hoverFramesSkipped_ < kStillHoverFrames) {
    ++hoverFramesSkipped_;
    return;
  }
  lastHoverPoint_ = point;
  hoverFramesSkipped_ = 0;
  Object* now = nullptr;
  // Without a hovering pointer `now` stays null: the old object hears its exit and nothing hears
  // an enter.
  if (point) {
    Graphic* hit = Raycast(world, *point);
    now = FindHandler<IPointerEnterHandler>(hit ? hit->object() : nullptr);
  }
  // Handler objects are compared, not graphics, so moving between two children of one button sends
  // nothing.
  if (hovered_ == now) return;
  PointerEventData data;
  if (point) {
    data.screenPosition = *point;
    data.position = Screen::ToCanvas(*point);
  }
  data.hit = Ref<Object>(now);
  const Ref<Object> previous = hovered_;
  // Set before the calls, so a handler that asks Hovered() already gets the new object.
  hovered_ = Ref<Object>(now);
  Execute<IPointerExitHandler>(previous.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  Execute<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ScrollWheel(World& world) {
  const Vec2 notches = Input::ScrollDelta();
  if (notches == Vec2{}) return;
  // The wheel acts where the pointer is: at the press while a button is held, else where it hovers.
  const std::optional<Vec2> point = pressed_ ? std::optional<Vec2>(data_.screenPosition) : Input::HoverPosition();
  if (!point) return;
  Graphic* hit = Raycast(world, *point);
  Object* hitObject = hit ? hit->object() : nullptr;
  // A separate event, so that a wheel turn during a drag leaves the positions and deltas in data_
  // as they were.
  PointerEventData data;
  data.screenPosition = *point;
  data.position = Screen::ToCanvas(*point);
  data.scrollDelta = notches;
  data.hit = Ref<Object>(hitObject);
  Execute<IScrollHandler>(FindHandler<IScrollHandler>(hitObject), [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Track(Vec2 screenPoint) {
  const Vec2 canvasPoint = Screen::ToCanvas(screenPoint);
  // Both deltas need the previous point, so they are taken before the positions are overwritten:
  // from x 100 to 104 the delta is 4.
  data_.delta = canvasPoint - data_.position;
  data_.screenDelta = screenPoint - data_.screenPosition;
  data_.position = canvasPoint;
  data_.screenPosition = screenPoint;
}

void EventSystem::Press(World& world, Vec2 screenPoint) {
  ResetGesture();
  data_.screenPosition = data_.pressScreenPosition = screenPoint;
  data_.position = data_.pressPosition = Screen::ToCanvas(screenPoint);
  Graphic* hit = Raycast(world, screenPoint);
  Object* hitObject = hit ? hit->object() : nullptr;
  data_.hit = Ref<Object>(hitObject);
  // Each kind is looked up on its own, as different parents may answer: a button takes the down
  // and the click while the list around it takes the drag. With nothing hit all three stay null,
  // and Execute ignores null.
  downTarget_ = Ref<Object>(FindHandler<IPointerDownHandler>(hitObject));
  clickTarget_ = Ref<Object>(FindHandler<IPointerClickHandler>(hitObject));
  dragTarget_ = Ref<Object>(FindHandler<IDragHandler>(hitObject));
  data_.pressed = downTarget_ ? downTarget_ : clickTarget_;
  pressed_ = true;
  eligibleForClick_ = true;
  // Comes last, so the handler finds the targets, positions and pressed state of the new gesture
  // complete.
  Execute<IPointerDownHandler>(downTarget_.Get(), [](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(World& world, Vec2 screenPoint) {
  if (!pressed_) return;
  Track(screenPoint);
  // Measured straight from the press, not summed over the moves. With a threshold of 10, a press
  // at (100, 100) and a move to (106, 108) are exactly 10 apart and start the drag. Coming back
  // does not undo it.
  if (!data_.dragging && Vec2::Distance(data_.position, data_.pressPosition) >= dragThreshold_) {
    data_.dragging = true;
    eligibleForClick_ = false;
    // The press ends for an element that does not take the drag itself (a button in a list).
    if (downTarget_ && !(downTarget_ == dragTarget_)) {
      Execute<IPointerUpHandler>(downTarget_.Get(), [](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      // Forgotten here so that Release does not send a second up.
      downTarget_.Reset();
    }
    Execute<IBeginDragHandler>(dragTarget_.Get(), [](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // The move that starts a drag gets here as well, so OnBeginDrag is followed at once by a first
  // OnDrag.
  if (data_.dragging) Execute<IDragHandler>(dragTarget_.Get(), [](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(World& world, Vec2 screenPoint) {
  if (!pressed_) return;
  // A release away from the last known point counts as a move first, so a quick flick with no move
  // event still becomes a drag and not a click.
  if (!(screenPoint == data_.screenPosition)) Move(world, screenPoint);
  Graphic* hit = Raycast(world, screenPoint);
  Object* hitObject = hit ? hit->object() : nullptr;
  data_.hit = Ref<Object>(hitObject);
  Execute<IPointerUpHandler>(downTarget_.Get(), [](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // The release must lead to the same click handler as the press, though it may land on another
  // child of it. A drag has cleared eligibleForClick_, so a gesture ends in a click or an end of
  // drag, not both.
  if (eligibleForClick_ && clickTarget_ && FindHandler<IPointerClickHandler>(hitObject) == clickTarget_.Get())
    Execute<IPointerClickHandler>(clickTarget_.Get(), [](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) Execute<IEndDragHandler>(dragTarget_.Get(), [](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Reset only after the calls, so the handlers above can still ask IsDragging() and read data_.
  ResetGesture();
}

}  // namespace engine::ui
