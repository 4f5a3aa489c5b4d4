#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

void Input::BeginFrame() {
  pointerWentDown_ = false;
  pointerWentUp_ = false;
  pointerEvents_.clear();
  keysDown_.clear();
  keysUp_.clear();
  typed_.clear();
}

void Input::Reset() {
  BeginFrame();
  pointerHeld_ = false;
  pointerPosition_ = {};
  keysHeld_.clear();
}

void Input::PointerDown(Vec2 position) {
  pointerPosition_ = position;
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
  if (!pointerHeld_) return;
  pointerPosition_ = position;
  pointerWentUp_ = true;
  pointerHeld_ = false;
  pointerEvents_.push_back({PointerPhase::Up, position});
}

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
  keysUp_.push_back(key);
}

void Input::TextInput(std::string_view utf8) { typed_.append(utf8); }

bool Input::GetKeyDown(std::string_view name) { return Contains(keysDown_, Normalize(name)); }
bool Input::GetKey(std::string_view name) { return Contains(keysHeld_, Normalize(name)); }
bool Input::GetKeyUp(std::string_view name) { return Contains(keysUp_, Normalize(name)); }

}  // namespace engine
