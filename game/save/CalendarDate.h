#pragma once

#include <optional>
#include <string>

namespace game {

// A day of the local calendar, the unit the daily puzzle counts in. Stored as "YYYY-MM-DD".
struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  // The local date of the engine's wall clock (tests set that clock).
  static CalendarDate Today();
  // The date a "YYYY-MM-DD" text names; nothing for any other text or for a day no calendar has
  // ("2027-02-30").
  static std::optional<CalendarDate> Parse(const std::string& text);

  std::string Text() const;
  // Days since 1970-01-01 in the Gregorian calendar: consecutive days differ by one across months,
  // leap days and years.
  long DayNumber() const;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace game
