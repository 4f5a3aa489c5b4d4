#include "engine/ui/KeyScope.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// Decided once a frame by KeyNavigation::Process, or on demand on a frame without keys to act on.
Ref<KeyScope> topMost;
bool scopeOnScreen = false;
bool decided = false;
Ref<Button> focused;

// A resting screen with no focus ring has nothing for the keys to do; it skips the walk over the
// draw list, which is most of an idle frame's keyboard cost.
bool NavigationKeyDown() {
  for (const char* key : {"escape", "return", "space", "tab", "left", "right", "up", "down"})
    if (Input::GetKeyDown(key)) return true;
  return false;
}

KeyScope* TopMostOf(const std::vector<DrawItem>& items) {
  KeyScope* top = nullptr;
  for (auto it = items.rbegin(); it != items.rend() && !top; ++it) top = KeyScope::Of(it->graphic->gameObject());
  return top;
}

bool AltHeld() { return Input::GetKey("left alt") || Input::GetKey("right alt"); }
bool ShiftHeld() { return Input::GetKey("left shift") || Input::GetKey("right shift"); }

// The button a drawn graphic shows: the one on its object, or one above that tints it.
Button* ButtonOf(Graphic& graphic) {
  Object& object = graphic.gameObject();
  if (auto* own = object.GetComponent<Button>()) return own;
  Button* above = object.GetComponentInParent<Button>();
  return above && above->targetGraphic() == &graphic ? above : nullptr;
}

// The drawn, live buttons of `scope`, in drawing order, each once.
std::vector<FocusCandidate> Focusable(const std::vector<DrawItem>& items, const KeyScope& scope) {
  std::vector<FocusCandidate> found;
  for (const DrawItem& item : items) {
    if (item.groupAlpha <= 0) continue;
    Button* button = ButtonOf(*item.graphic);
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
    if (KeyScope::Of(button->gameObject()) != &scope) continue;
    bool seen = false;
    for (const FocusCandidate& candidate : found) seen = seen || candidate.button == button;
    if (!seen) found.push_back({button, ScreenRectOf(*button)});
  }
  return found;
}

void Navigate(const std::vector<FocusCandidate>& buttons, const KeyScope& scope) {
  if (buttons.empty()) return;
  Button* from = focused.Get();
  Button* next = nullptr;
  if (Input::GetKeyDown("tab")) {
    next = NextInReadingOrder(buttons, from, ShiftHeld() ? -1 : 1);
  } else {
    static const struct {
      const char* key;
      Vec2 direction;  // screen pixels, y down
    } kArrows[] = {{"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};
    for (const auto& arrow : kArrows) {
      if (!Input::GetKeyDown(arrow.key) || scope.OwnsKey(arrow.key)) continue;
      // The first arrow only shows where the focus starts.
      next = from ? NearestInDirection(buttons, from, arrow.direction) : NextInReadingOrder(buttons, nullptr, 1);
      break;
    }
  }
  if (!next) return;
  focused = Ref<Button>(next);
  // A button half hidden at the edge of a list comes wholly into view.
  if (auto* list = next->gameObject().GetComponentInParent<ScrollRect>()) list->ScrollIntoView(next->gameObject());
}

void Activate(const KeyScope& scope) {
  // Alt+Enter belongs to the window (full screen).
  if (!(Input::GetKeyDown("return") || Input::GetKeyDown("space")) || AltHeld()) return;
  Button* target = focused ? focused.Get() : scope.defaultButton();
  if (target && target->isActiveAndEnabled() && target->IsInteractable()) target->Press();
}

}  // namespace

KeyScope* KeyScope::Of(const Object& object) {
  for (const Object* node = &object; node; node = node->parent())
    for (auto* scope : node->GetComponents<KeyScope>())
      if (scope->enabled()) return scope;
  return nullptr;
}

KeyScope* KeyScope::TopMost() {
  if (!decided && World::Exists()) {
    KeyScope* top = TopMostOf(BuildDrawList(World::Current()));
    topMost = Ref<KeyScope>(top);
    scopeOnScreen = top != nullptr;
    decided = true;
  }
  return topMost.Get();
}

bool KeyScope::OwnsKey(std::string_view name) const {
  return std::find(ownKeys_.begin(), ownKeys_.end(), name) != ownKeys_.end();
}

bool KeyScope::KeyPressed(const Object& object, std::string_view name) {
  if (!Input::GetKeyDown(name)) return false;
  KeyScope* own = Of(object);
  return own && own == TopMost();
}

bool KeyScope::BackPressed(const Object& object) {
  if (!Input::GetKeyDown("escape")) return false;
  KeyScope* own = Of(object);
  if (!own) return !scopeOnScreen;
  return own == topMost.Get();
}

void KeyScope::Deserialize(const Json& fields, TemplateContext& context) {
  context.Bind(fields, "defaultButton", defaultButton_);
  ownKeys_.clear();
  if (auto keys = fields.find("ownKeys"); keys != fields.end() && keys->is_array()) {
    for (const Json& key : *keys)
      if (key.is_string()) ownKeys_.push_back(key.get<std::string>());
  }
}

void KeyNavigation::Process(World& world) {
  if (!focused && !NavigationKeyDown()) {
    decided = false;
    return;
  }
  const std::vector<DrawItem>& items = BuildDrawList(world);
  KeyScope* top = TopMostOf(items);
  if (!(topMost == top)) focused.Reset();
  topMost = Ref<KeyScope>(top);
  scopeOnScreen = top != nullptr;
  decided = true;
  // A press of the mouse or a finger hands control to the pointer, and the ring goes.
  if (!top || Input::GetPointerDown()) focused.Reset();
  if (!top) return;
  const std::vector<FocusCandidate> buttons = Focusable(items, *top);
  bool stillThere = false;
  for (const FocusCandidate& candidate : buttons) stillThere = stillThere || focused == candidate.button;
  if (!stillThere) focused.Reset();
  Navigate(buttons, *top);
  Activate(*top);
}

Button* KeyNavigation::Focused() { return focused.Get(); }

void KeyNavigation::Reset() {
  topMost.Reset();
  scopeOnScreen = false;
  decided = false;
  focused.Reset();
}

}  // namespace engine::ui
