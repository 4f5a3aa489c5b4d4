/*
 * Turns a UTC moment, counted in milliseconds since 1970, into fixed-width text and back with its
 * own calendar arithmetic, so no time zone takes part. Both directions split the moment into a day
 * number and the milliseconds within that day, and convert the day number to or from a year, month
 * and day.
 */
#include "game/ads/WallTimeText.h"

#include <cstdint>
#include <cstdio>

namespace game {
namespace {

struct Civil {
  int64_t year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back (eras of 400 years).
int64_t DaysFromCivil(Civil date) {
  // The year is counted from March, so the leap day falls at its end: January and February belong
  // to the year before.
  const int64_t year = date.year - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so the shift makes a negative year round down and keeps
  // yearOfEra within 0 to 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Five months from March hold 153 days (31, 30, 31, 30, 31), which this division spreads. For
  // 2024-12-24 the month is 9, giving 275 + 23 = 298, and the method returns 20081.
  const int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

Civil CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Taking out the leap days first lets the division by 365 find the year, even on the last day of
  // an era (146096 gives 399).
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int DaysInMonth(int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The digits of text[from, from + count) as a number; -1 when one is not a digit.
int64_t Digits(std::string_view text, size_t from, size_t count) {
  int64_t value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

constexpr int64_t kMillisPerDay = 86'400'000;

}  // namespace

std::string FormatWallTime(engine::platform::WallTime time) {
  const int64_t millis = time.time_since_epoch().count();
  // Rounds down, so a moment before 1970 still has a time of day from 0 up: -1 ms becomes day -1
  // and 86399999, or 1969-12-31T23:59:59.999Z.
  const int64_t days = millis / kMillisPerDay - (millis % kMillisPerDay < 0 ? 1 : 0);
  const int64_t ofDay = millis - days * kMillisPerDay;
  const Civil date = CivilFromDays(days);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(date.year),
                date.month, date.day, static_cast<long long>(ofDay / 3'600'000),
                static_cast<long long>(ofDay / 60'000 % 60), static_cast<long long>(ofDay / 1000 % 60),
                static_cast<long long>(ofDay % 1000));
  return text;
}

std::optional<engine::platform::WallTime> ParseWallTime(std::string_view text) {
  // 0123456789012345678901234
  // YYYY-MM-DDThh:mm:ss.fffZ
  if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != '.' || text[23] != 'Z') {
    return std::nullopt;
  }
  const int64_t year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int64_t hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  const int64_t millis = Digits(text, 20, 3);
  // The month range must be tested before DaysInMonth, which uses the month as an array index. A
  // non-digit arrives here as -1 and fails its range test; second 60 fails too.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<int>(month)) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millis < 0) {
    return std::nullopt;
  }
  const int64_t days = DaysFromCivil({year, static_cast<int>(month), static_cast<int>(day)});
  const int64_t total = days * kMillisPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + millis;
  return engine::platform::WallTime(std::chrono::milliseconds(total));
}

}  // namespace game
