#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::ui {

class Graphic;

// Turns this frame's pointer input into UI events: the press goes to the top-most touch target
// (a graphic with raycastTarget, in reverse draw order, skipping groups that do not block
// raycasts and points clipped by masks), then to the nearest handler on it or its parents.
// A hovering mouse gets enter and exit events the same way, and the wheel scrolls the nearest
// scroll handler under the pointer. Run once a frame after input is fed and before World::Update.
class EventSystem {
 public:
  static void Process(World& world);
  // Drops the gesture in progress and the hover (scene changes, tests).
  static void Reset();

  // Movement from the press, in canvas units, before a press becomes a drag (and stops being a click).
  static float DragThreshold() { return dragThreshold_; }
  static void SetDragThreshold(float units) { dragThreshold_ = units; }

  // Touch targets under a screen point, top-most first.
  static std::vector<Graphic*> RaycastAll(World& world, Vec2 screenPoint);
  static Graphic* Raycast(World& world, Vec2 screenPoint);

  // Sends an event straight to `target` (or the nearest handler above it): touch relays use this
  // to forward a touch to another element. True when a handler took it.
  static bool SendPointerDown(Object* target, const PointerEventData& data);
  static bool SendPointerUp(Object* target, const PointerEventData& data);
  static bool SendPointerClick(Object* target, const PointerEventData& data);

  // The gesture in progress, if any.
  static bool IsPointerPressed() { return pressed_; }
  static bool IsDragging() { return pressed_ && data_.dragging; }
  // The object with the enter handler the mouse is over, if any.
  static Object* Hovered() { return hovered_.Get(); }

 private:
  static void ResetGesture();
  static void Hover(World& world);
  static void ScrollWheel(World& world);
  static void Press(World& world, Vec2 screenPoint);
  static void Move(World& world, Vec2 screenPoint);
  static void Release(World& world, Vec2 screenPoint);
  static void Track(Vec2 screenPoint);

  static inline float dragThreshold_ = 10;
  static inline bool pressed_ = false;
  static inline bool eligibleForClick_ = false;
  static inline PointerEventData data_;
  static inline Ref<Object> downTarget_;
  static inline Ref<Object> clickTarget_;
  static inline Ref<Object> dragTarget_;
  static inline Ref<Object> hovered_;
  static constexpr int kStillHoverFrames = 5;
  static inline std::optional<Vec2> lastHoverPoint_;
  static inline int hoverFramesSkipped_ = 0;
};

}  // namespace engine::ui
