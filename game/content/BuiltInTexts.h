#pragma once

#include <optional>
#include <string_view>

#include "game/content/LocalizationItemType.h"

namespace game {

// The English text of a key added after language files were first published: a file from before it
// lacks the key and shows this rather than "Undefined". Nothing for the keys every file has.
std::optional<std::string_view> BuiltInText(LocalizationItemType key);

}  // namespace game
