#pragma once

#include <string>
#include <vector>

#include "game/core/Localization.h"

namespace game {

// The offered language a system locale names ("de_DE.UTF-8" and "de-AT" name german); empty for a
// locale that names none of them ("C", "POSIX", a language the game does not offer).
std::string LanguageOfLocale(const std::string& locale, const std::vector<Localization>& offered);

}  // namespace game
