/*
 * Applies the streak rules to day numbers, so month and year ends need no special case. The last
 * solved day is parsed from the record on each call, and an unreadable one counts as never solved.
 */
#include "game/save/DailyStreak.h"

#include <algorithm>
#include <optional>

namespace game::daily_streak {
namespace {

std::optional<long> LastSolvedDay(const DailyPuzzleRecord& record) {
  const std::optional<CalendarDate> last = CalendarDate::Parse(record.lastSolvedDate);
  if (!last) return std::nullopt;
  return last->DayNumber();
}

}  // namespace

std::string LevelKey(const std::string& folderName, int index) { return folderName + "/" + std::to_string(index); }

int Shown(const DailyPuzzleRecord& record, const CalendarDate& today) {
  const std::optional<long> last = LastSolvedDay(record);
  // Solved on the 10th, the streak still shows on the 11th and is 0 on the 12th; a negative
  // difference keeps it.
  if (!last || today.DayNumber() - *last > 1) return 0;
  return std::max(record.streak, 0);
}

bool IsOpen(const DailyPuzzleRecord& record, const CalendarDate& today) {
  const std::optional<long> last = LastSolvedDay(record);
  return !last || today.DayNumber() > *last;
}

bool ForgetMissedDays(DailyPuzzleRecord& record, const CalendarDate& today) {
  const int shown = Shown(record, today);
  // A negative stored streak differs from the shown 0 too, so it is also rewritten.
  if (shown == record.streak) return false;
  record.streak = shown;
  return true;
}

bool Solve(DailyPuzzleRecord& record, const CalendarDate& day) {
  const std::optional<long> last = LastSolvedDay(record);
  if (last && day.DayNumber() <= *last) return false;
  const bool goesOn = last && day.DayNumber() == *last + 1;
  // A streak of 4 becomes 5 on the next day; a negative one is raised to 0 first and becomes 1.
  record.streak = goesOn ? std::max(record.streak, 0) + 1 : 1;
  record.lastSolvedDate = day.Text();
  return true;
}

}  // namespace game::daily_streak
