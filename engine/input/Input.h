#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the player did this frame. The app (and the script driver) feed it; mouse and touch
// arrive as one pointer. Positions are screen pixels, origin top-left, y down.
class Input {
 public:
  enum class PointerPhase { Down, Move, Up };
  // What presses: a finger covers the spot it touches, a mouse pointer does not.
  enum class PointerKind { Touch, Mouse };
  struct PointerEvent {
    PointerPhase phase;
    Vec2 position;
  };

  // Clears this frame's edges (down/up, typed text, pointer events). Call before feeding a frame.
  static void BeginFrame();
  // Forgets everything, held keys and pointer included.
  static void Reset();

  // A press by `kind` (a touch unless told); the pointer keeps that kind until the next press.
  static void PointerDown(Vec2 position) { PointerDown(position, PointerKind::Touch); }
  static void PointerDown(Vec2 position, PointerKind kind);
  static void PointerMove(Vec2 position);
  static void PointerUp(Vec2 position);
  // A mouse over the window with no button held; a touch never hovers. HoverEnd: the mouse left
  // the window, or a finger came down.
  static void HoverMove(Vec2 position);
  static void HoverEnd();
  // Wheel or touchpad scrolling in notches (fractions from touchpads), x to the right, y away
  // from the player (towards the top of a list); adds up over the frame, at most 100 notches either
  // way.
  static void Scroll(Vec2 notches);
  // Key names are lower case ("escape", "backspace", "return", "left", "a"); the platform back
  // key arrives as "back" or "escape" and reads as "escape".
  static void KeyDown(std::string_view name);
  static void KeyUp(std::string_view name);
  static void TextInput(std::string_view utf8);

  static bool GetPointerDown() { return pointerWentDown_; }
  static bool GetPointerHeld() { return pointerHeld_; }
  static bool GetPointerUp() { return pointerWentUp_; }
  static Vec2 PointerPosition() { return pointerPosition_; }
  // The kind of the latest press.
  static PointerKind PointerKindOfPress() { return pointerKind_; }
  static std::optional<Vec2> HoverPosition() { return hoverPosition_; }
  static Vec2 ScrollDelta() { return scroll_; }

  static bool GetKeyDown(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // Some key is held, or went down this frame (a tap of a key may come and go within one frame).
  static bool AnyKey();
  // UTF-8 typed this frame.
  static const std::string& TypedText();

  // While an owner captures the keys (a full-screen advert, say), the game beneath reads none:
  // GetKeyDown, GetKey, GetKeyUp, AnyKey and TypedText report nothing. Keys still held when the
  // capture ends stay hidden until they are released, so their release does not reach the game.
  static void CaptureKeys(const void* owner);
  // Ends the capture when `owner` holds it.
  static void ReleaseKeys(const void* owner);
  static bool KeysCaptured() { return keyCapturer_ != nullptr; }
  // The capturer's own view: whether the key went down this frame, captured or not.
  static bool CapturedKeyDown(std::string_view name);

  // The pointer's events of this frame in order, so a press and release in one frame both count.
  static const std::vector<PointerEvent>& PointerEvents() { return pointerEvents_; }

 private:
  static std::string Normalize(std::string_view name);
  static bool Contains(const std::vector<std::string>& names, std::string_view name);

  static inline bool pointerWentDown_ = false;
  static inline bool pointerHeld_ = false;
  static inline bool pointerWentUp_ = false;
  static inline Vec2 pointerPosition_{};
  static inline PointerKind pointerKind_ = PointerKind::Touch;
  static inline std::optional<Vec2> hoverPosition_;
  static inline Vec2 scroll_{};
  static inline std::vector<PointerEvent> pointerEvents_;
  static inline std::vector<std::string> keysHeld_;
  static inline std::vector<std::string> keysDown_;
  static inline std::vector<std::string> keysUp_;
  static inline std::string typed_;
  static inline const void* keyCapturer_ = nullptr;
  static inline std::vector<std::string> keysHidden_;  // held since a capture ended
};

}  // namespace engine
