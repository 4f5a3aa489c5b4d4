#pragma once

#include <string>

#include "game/content/LocalizationItemType.h"

// The daily puzzle's texts in the current language. Language files published before the daily
// puzzle existed lack them; those get the English text rather than "Undefined".
namespace game::daily_texts {

// The text of `key`, one of daily_puzzle, daily_streak and daily_solved_today.
std::string Text(LocalizationItemType key);
// "Day 3 in a row": the daily_streak text with its "{0}" replaced by `days`.
std::string Streak(int days);

}  // namespace game::daily_texts
