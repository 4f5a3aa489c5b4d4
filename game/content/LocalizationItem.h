#pragma once

#include <map>
#include <string>

#include "game/content/LocalizationItemType.h"
#include "game/core/JsonForm.h"

namespace game {

// One interface text of a language.
struct LocalizationItem {
  LocalizationItemType key = LocalizationItemType::play_button;
  std::string value;

  LocalizationItem() = default;
  LocalizationItem(LocalizationItemType key, std::string value) : key(key), value(std::move(value)) {}
};

template <>
struct JsonForm<LocalizationItem> {
  static constexpr auto members =
      std::make_tuple(Member("key", &LocalizationItem::key), Member("value", &LocalizationItem::value));
};

// The interface texts of the current language by key.
using LocalizedTextTable = std::map<LocalizationItemType, std::string>;

}  // namespace game
