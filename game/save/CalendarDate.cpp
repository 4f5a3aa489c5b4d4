/*
 * Turns the local clock or a stored text into a calendar date, and a date into a day count that
 * can be subtracted. Parse rejects impossible dates; DayNumber checks nothing and relies on valid
 * fields.
 */
#include "game/save/CalendarDate.h"

#include <cstdio>

#include "engine/platform/Clock.h"

namespace game {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(const std::string& text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

CalendarDate CalendarDate::Today() {
  const engine::platform::LocalTime now = engine::platform::CurrentLocalTime();
  return CalendarDate{now.year, now.month, now.day};
}

std::optional<CalendarDate> CalendarDate::Parse(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!IsDigit(text[i])) return std::nullopt;
  }
  const CalendarDate date{Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2)};
  // The month is checked first because DaysInMonth indexes its table with it.
  if (date.year < 1 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::string CalendarDate::Text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

long CalendarDate::DayNumber() const {
  // Counted from March, so the leap day ends its year (the days-from-civil method).
  const long y = year - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is shifted by 399 to round down to its era
  // of 400 years.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 31
  // for April, 306 for January.
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace game
