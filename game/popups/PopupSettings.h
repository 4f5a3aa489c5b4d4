#pragma once

#include <optional>
#include <string>

#include "engine/core/Templates.h"
#include "game/services/ThemeColor.h"

namespace game {

struct PopupSettings {
  std::optional<ThemeColorEnum> color;  // border colour, or none
  std::string title;                    // a literal title replacing the localized one when not empty
  bool unableToClose = false;
};

struct PopupQueueItem {
  engine::Prefab popupPrefab;
  ThemeColorEnum color = ThemeColorEnum::Primary;
};

}  // namespace game
