#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// Adds a click action to a template button that may be missing from a changed template.
inline void OnClick(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
  if (button) button->onClick().AddListener(std::move(action));
}

inline void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace game
