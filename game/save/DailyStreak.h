#pragma once

#include <string>

#include "game/save/CalendarDate.h"
#include "game/save/DailyPuzzleRecord.h"

// The daily puzzle's calendar rules: one paid solve a day, a streak of days solved one after
// another, broken by a missed day. The clock may be set back: a day not after the last solved one
// neither pays nor changes the record. A negative streak or a date that does not read counts as none.
namespace game::daily_streak {

// The key a level is remembered by in solvedLevels.
std::string LevelKey(const std::string& folderName, int index);

// The streak to show on `today`: the stored one while the last solved day is today or yesterday
// (or later, the clock being set back), 0 once a day was missed.
int Shown(const DailyPuzzleRecord& record, const CalendarDate& today);

// Whether `today`'s daily is still to be solved: no day from today on has been solved.
bool IsOpen(const DailyPuzzleRecord& record, const CalendarDate& today);

// The next play after a missed day starts the count again: the stored streak becomes what Shown
// says. Returns whether the record changed.
bool ForgetMissedDays(DailyPuzzleRecord& record, const CalendarDate& today);

// Counts `day` as solved when it is after the last solved day: the streak goes on after the day
// before, starts at 1 after a gap. Returns whether it counted, which is whether it pays.
bool Solve(DailyPuzzleRecord& record, const CalendarDate& day);

}  // namespace game::daily_streak
