#pragma once

#include <string>

// The daily puzzle's streak line in the current language.
namespace game::daily_texts {

// "Day 3 in a row": the daily_streak text with its "{0}" replaced by `days`.
std::string Streak(int days);

}  // namespace game::daily_texts
