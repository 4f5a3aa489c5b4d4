#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/content/Category.h"
#include "game/save/CalendarDate.h"

namespace game {

// Which level of the pack is the daily puzzle of a day.
//
// The pack's levels stand in one fixed order: categories by folderName (the same in every
// language and whatever the player has unlocked), each category's levels by index. The day's
// text "YYYY-MM-DD" is hashed with 32-bit FNV-1a, and the hash modulo the number of levels picks
// the day's slot in that order. That slot's level is the daily for every player who has not solved
// it yet; a player who has solved it gets the first level after it (wrapping round) that they have
// not solved, and when every level is solved, the slot's level itself. The choice depends on the
// date and the player's progress alone, so the daily is the same for every player on a date
// except where repeating a solved level would be worse, and two players with the same progress
// always share it.
class DailyPuzzleChoice {
 public:
  struct Pick {
    std::string folderName;
    int index = 0;
  };

  // The 32-bit FNV-1a hash of the day's text.
  static std::uint32_t DayHash(const CalendarDate& day);

  // The day's level among `categories` (hydrated: a level is solved when it is complete in its
  // category or its key is in `solvedAsDaily`, see daily_streak::LevelKey); nothing for a pack
  // without levels. A category listed twice counts once.
  static std::optional<Pick> Choose(const std::vector<Category>& categories,
                                    const std::vector<std::string>& solvedAsDaily, const CalendarDate& day);
};

}  // namespace game
