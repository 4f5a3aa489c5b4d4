#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::ui {

// Marks one screen for the keyboard: a menu, a popup, a panel, the level. The keys act on the
// top-most scope on screen only, the one owning the graphic drawn last: Escape goes back on that
// screen alone, Enter or Space presses its focused button (else its default button), Tab and the
// arrow keys move a focus ring through its buttons. The top-most scope is decided once a frame,
// before the update, so a screen that closes on Escape does not hand the same key to the one
// beneath it.
class KeyScope : public Component {
  ENGINE_COMPONENT("KeyScope")
 public:
  // The button Enter or Space presses while no button of the scope has focus (may be empty).
  Button* defaultButton() const { return defaultButton_.Get(); }
  void SetDefaultButton(Button* button) { defaultButton_ = Ref<Button>(button); }

  // Arrow keys the screen acts on itself (a pager takes "left" and "right"): the focus ring
  // leaves them to it.
  const std::vector<std::string>& ownKeys() const { return ownKeys_; }
  bool OwnsKey(std::string_view name) const;

  // True on the frame the key went down when the nearest scope at or above `object` is this
  // frame's top-most scope: a screen beneath another reads no keys.
  static bool KeyPressed(const Object& object, std::string_view name);

  // True on the frame Escape (or the platform back key) went down when the nearest scope at or
  // above `object` is this frame's top-most scope. An object under no scope reads Escape only
  // while no scope is on screen. Components that go back on Escape ask this, not the raw key.
  static bool BackPressed(const Object& object);

  // This frame's top-most scope, or nullptr when none is drawn.
  static KeyScope* TopMost();

  // The nearest enabled scope at or above `object`.
  static KeyScope* Of(const Object& object);

  // Fields: "defaultButton" (path of a Button inside the template), "ownKeys" (key names).
  void Deserialize(const Json& fields, TemplateContext& context) override;

 private:
  Ref<Button> defaultButton_;
  std::vector<std::string> ownKeys_;
};

// The keyboard's frame step: decides the top-most scope, then Enter/Space, Tab/arrows and the
// focus ring. Run once a frame after input is fed and before World::Update (beside EventSystem).
class KeyNavigation {
 public:
  static void Process(World& world);
  // The button with the focus ring, if any (it always belongs to the top-most scope).
  static Button* Focused();
  // Forgets the focus and the top-most scope (scene changes, tests).
  static void Reset();
};

}  // namespace engine::ui
