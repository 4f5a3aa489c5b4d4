#pragma once

#include <optional>
#include <string>

#include "game/content/LocalizationItem.h"
#include "game/content/LocalizationItemType.h"

namespace game {

// Small operations shared across the game; each group lives in its own source file.
class Utils {
 public:
  // Text (UtilsText.cpp).

  // Expands the "{{name}}" placeholders of `testString`: "category" becomes `currentCategoryName`, the
  // name of a key other than `key` becomes that key's text from `texts` (expanded in turn), anything
  // else becomes "". A placeholder name is matched in any letter case.
  static std::string RenderMustache(const std::string& testString, std::optional<LocalizationItemType> key,
                                    const LocalizedTextTable& texts, const std::string& currentCategoryName);
  // `s` with its first letter upper-cased; "" for "".
  static std::string Capitalize(const std::string& s);
};

}  // namespace game
