#pragma once

#include <string>
#include <vector>

#include "game/core/JsonForm.h"
#include "game/save/LevelInfo.h"

namespace game {

// The daily puzzle's part of the save. Every member has a default, so a save written before the
// daily puzzle existed reads as a player who has never solved one. Dates are "YYYY-MM-DD" of the
// local calendar; a date that does not read as one counts as no date.
struct DailyPuzzleRecord {
  // The name the daily's own progress record goes by: its erasure mask is kept apart from the
  // category's, and no category is called so.
  static constexpr const char* kProgressName = "daily-puzzle";

  // The last day whose daily was solved; "" before the first.
  std::string lastSolvedDate;
  // Days solved one after another up to lastSolvedDate.
  int streak = 0;
  // The day the level below was chosen for: it stays that day's level whatever is solved meanwhile.
  std::string levelDate;
  std::string levelCategory;  // the level's category (its folderName)
  int levelNumber = 0;        // the level's index in that category
  // Hints used on that level (directoryName kProgressName, currentLevel levelNumber until solved).
  LevelInfo levelState;
  // "<folderName>/<index>" of every level solved as a daily, so no later day offers it again.
  std::vector<std::string> solvedLevels;
};

template <>
struct JsonForm<DailyPuzzleRecord> {
  static constexpr auto members = std::make_tuple(
      Member("lastSolvedDate", &DailyPuzzleRecord::lastSolvedDate), Member("streak", &DailyPuzzleRecord::streak),
      Member("levelDate", &DailyPuzzleRecord::levelDate),
      Member("levelCategory", &DailyPuzzleRecord::levelCategory),
      Member("levelNumber", &DailyPuzzleRecord::levelNumber), Member("levelState", &DailyPuzzleRecord::levelState),
      Member("solvedLevels", &DailyPuzzleRecord::solvedLevels));
};

}  // namespace game
