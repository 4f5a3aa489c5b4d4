#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

void Input::BeginFrame() {
  pointerWentDown_ = false;
  pointerWentUp_ = false;
  pointerEvents_.clear();
  scroll_ = {};
  keysDown_.clear();
  keysUp_.clear();
  typed_.clear();
}

void Input::Reset() {
  BeginFrame();
  pointerHeld_ = false;
  pointerPosition_ = {};
  pointerKind_ = PointerKind::Touch;
  hoverPosition_.reset();
  keysHeld_.clear();
  keyCapturer_ = nullptr;
  keysHidden_.clear();
}

void Input::PointerDown(Vec2 position, PointerKind kind) {
  pointerPosition_ = position;
  pointerKind_ = kind;
  pointerWentDown_ = true;
  pointerHeld_ = true;
  pointerEvents_.push_back({PointerPhase::Down, position});
}

void Input::PointerMove(Vec2 position) {
  if (position == pointerPosition_) return;
  pointerPosition_ = position;
  pointerEvents_.push_back({PointerPhase::Move, position});
}

void Input::PointerUp(Vec2 position) {
  // An up without a press, such as one that follows Reset(), is dropped, so an Up event has a Down
  // before it.
  if (!pointerHeld_) return;
  pointerPosition_ = position;
  pointerWentUp_ = true;
  pointerHeld_ = false;
  pointerEvents_.push_back({PointerPhase::Up, position});
}

void Input::HoverMove(Vec2 position) { hoverPosition_ = position; }

void Input::HoverEnd() { hoverPosition_.reset(); }

namespace {

// Far beyond the fastest wheel spin in one frame, and small enough that a list's arithmetic stays
// finite: a turn of 1e38 notches would otherwise move a list to infinity and leave it there.
constexpr float kMostNotchesPerFrame = 100;

float ClampedNotches(float notches) {
  if (std::isnan(notches)) return 0;
  return std::clamp(notches, -kMostNotchesPerFrame, kMostNotchesPerFrame);
}

}  // namespace

void Input::Scroll(Vec2 notches) {
  scroll_ = {ClampedNotches(scroll_.x + notches.x), ClampedNotches(scroll_.y + notches.y)};
}

// Feeding and asking both pass through here, so a key sent as "AC Back" answers to "escape". The
// unsigned char keeps std::tolower defined for bytes above 127.
std::string Input::Normalize(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "back" || lower == "ac back") return "escape";
  return lower;
}

bool Input::Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void Input::KeyDown(std::string_view name) {
  std::string key = Normalize(name);
  // Key repeat arrives as more downs of a held key: only the first press is an edge.
  if (Contains(keysHeld_, key)) return;
  keysHeld_.push_back(key);
  keysDown_.push_back(std::move(key));
}

void Input::KeyUp(std::string_view name) {
  const std::string key = Normalize(name);
  auto held = std::find(keysHeld_.begin(), keysHeld_.end(), key);
  if (held == keysHeld_.end()) return;
  keysHeld_.erase(held);
  auto hidden = std::find(keysHidden_.begin(), keysHidden_.end(), key);
  if (hidden != keysHidden_.end()) {
    // The game has not seen this key held since the capture ended, so it gets no release either;
    // the next press counts as normal.
    keysHidden_.erase(hidden);
    return;
  }
  keysUp_.push_back(key);
}

void Input::TextInput(std::string_view utf8) { typed_.append(utf8); }

// No check of keysHidden_ is needed: a hidden key is still held, and KeyDown() adds no edge for a
// held key.
bool Input::GetKeyDown(std::string_view name) { return !keyCapturer_ && Contains(keysDown_, Normalize(name)); }

bool Input::GetKey(std::string_view name) {
  const std::string key = Normalize(name);
  return !keyCapturer_ && Contains(keysHeld_, key) && !Contains(keysHidden_, key);
}

bool Input::GetKeyUp(std::string_view name) { return !keyCapturer_ && Contains(keysUp_, Normalize(name)); }

bool Input::AnyKey() {
  // Hidden keys are all held, so more held keys than hidden ones means one the game may see.
  return !keyCapturer_ && (!keysDown_.empty() || keysHeld_.size() > keysHidden_.size());
}

const std::string& Input::TypedText() {
  // The return is a reference, so the empty answer needs a string that outlives the call.
  static const std::string nothing;
  return keyCapturer_ ? nothing : typed_;
}

void Input::CaptureKeys(const void* owner) { keyCapturer_ = owner; }

void Input::ReleaseKeys(const void* owner) {
  // Without the null test, a null owner would match the null keyCapturer_ when nothing is captured
  // and hide every held key.
  if (!owner || owner != keyCapturer_) return;
  keyCapturer_ = nullptr;
  // This frame's presses and typing went to the capturer, and so do the keys it leaves held.
  keysDown_.clear();
  keysUp_.clear();
  typed_.clear();
  keysHidden_ = keysHeld_;
}

bool Input::CapturedKeyDown(std::string_view name) { return Contains(keysDown_, Normalize(name)); }

}  // namespace engine
