#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace engine::ui {

// One pointer gesture as handlers see it, in canvas units and in screen pixels.
struct PointerEventData {
  Vec2 position;             // canvas units
  Vec2 pressPosition;        // canvas units, where the gesture began
  Vec2 delta;                // canvas units since the previous event
  Vec2 screenPosition;       // pixels
  Vec2 pressScreenPosition;  // pixels
  Vec2 screenDelta;          // pixels
  Vec2 scrollDelta;          // wheel notches this frame: x to the right, y towards the top (scroll events)
  bool dragging = false;
  Ref<Object> pressed;      // the object the press went to
  Ref<Object> hit;          // the top-most touch target under the pointer now
};

// Handler interfaces, found on the touched object or its parents (the nearest one handles).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// Press and release on the same object without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// A mouse came over the object, or left it (never a touch).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
// The wheel or a touchpad scrolled over the object.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
