/*
 * Reads a time span such as "00:00:10" into milliseconds and returns nothing for text that does
 * not fit. The text is split at its colons, an optional day count is taken off the front, and each
 * remaining field is checked for length, digits and range before the sum is made.
 */
#include "game/ads/TimeSpanText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {
namespace {

using std::chrono::milliseconds;

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A field of 1 to `maxDigits` decimal digits no greater than `max`.
std::optional<int64_t> Field(std::string_view digits, size_t maxDigits, int64_t max) {
  // The length is checked before the digits are added up, which keeps the value far from
  // overflowing.
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// Gives at least one part, even for empty text, so callers may read the first without a check.
// Neighbouring separators give an empty part, which Field rejects. The parts are views into the
// caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.push_back(text);
  return parts;
}

// Seconds with an optional fraction, as milliseconds.
std::optional<int64_t> SecondsField(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, '.');
  if (parts.size() > 2) return std::nullopt;
  const auto seconds = Field(parts[0], 2, 59);
  if (!seconds) return std::nullopt;
  int64_t millis = *seconds * 1000;
  if (parts.size() == 2) {
    if (!Field(parts[1], 7, 9'999'999)) return std::nullopt;
    // Padded on the right and cut to three digits: "5" becomes 500 milliseconds, and "1239999"
    // becomes 123, without rounding. The check above ensures that std::stoi sees only digits.
    const std::string fraction = (std::string(parts[1]) + "00").substr(0, 3);
    millis += std::stoi(fraction);
  }
  return millis;
}

}  // namespace

std::optional<milliseconds> ParseTimeSpan(std::string_view text) {
  constexpr int64_t kMaxDays = 10'675'199;  // what a signed 64-bit count of 100-nanosecond ticks holds
  std::vector<std::string_view> parts = Split(Trimmed(text), ':');
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  int64_t days = 0;
  if (parts.size() == 4) {
    const auto field = Field(parts[0], 8, kMaxDays);
    if (!field) return std::nullopt;
    days = *field;
    // With the days removed, the rest has the same hours, minutes and seconds layout as the
    // three-part form.
    parts.erase(parts.begin());
  } else if (const std::vector<std::string_view> dayAndHours = Split(parts[0], '.'); dayAndHours.size() == 2) {
    const auto field = Field(dayAndHours[0], 8, kMaxDays);
    if (!field) return std::nullopt;
    days = *field;
    parts[0] = dayAndHours[1];
  }
  // Two parts are hours and minutes, so "10:30" is ten and a half hours.
  const auto hours = Field(parts[0], 2, 23);
  const auto minutes = Field(parts[1], 2, 59);
  if (!hours || !minutes) return std::nullopt;
  int64_t millis = 0;
  if (parts.size() == 3) {
    const auto seconds = SecondsField(parts[2]);
    if (!seconds) return std::nullopt;
    millis = *seconds;
  }
  // For "1.02:03:04.5" this makes 26 hours, then 1563 minutes, then 93,780,000 milliseconds, and
  // adds 4500 to reach 93,784,500.
  return milliseconds(((days * 24 + *hours) * 60 + *minutes) * 60'000 + millis);
}

}  // namespace game
