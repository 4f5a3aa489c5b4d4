/*
 * Table tests for the texts around rewarded ads: time spans read from strings, wall-clock times
 * written and read back, the countdown label and the offer label. The parsers answer with an
 * optional, so refused input shows up as an empty value. The tables hold edge cases beside plain
 * ones and print the failing input, because a loop gives no other hint of which row broke.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "game/ads/RewardedAdLabels.h"
#include "game/ads/TimeSpanText.h"
#include "game/ads/WallTimeText.h"

namespace game {
namespace {

using std::chrono::milliseconds;

struct SpanCase {
  const char* text;
  std::optional<long long> millis;  // none: not a time span
};

// Two fields are hours and minutes, three add seconds, and days come before a dot or as the first
// of four colon fields. "2.03:04:05" is 172,800,000 + 10,800,000 + 240,000 + 5,000 = 183,845,000
// ms. Hours stop at 23, minutes and seconds at 59, and a fraction needs one to seven digits after
// the seconds.
TEST(ParseTimeSpan, ReadsTheUsualFormsAndRefusesTheRest) {
  constexpr long long kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;
  const SpanCase cases[] = {
      {"00:00:10", 10 * kSecond},
      {"01:02:03", kHour + 2 * kMinute + 3 * kSecond},
      {"1:2:3", kHour + 2 * kMinute + 3 * kSecond},  // one digit a field
      {"00:05", 5 * kMinute},                        // hours and minutes only
      {"23:59:59", 23 * kHour + 59 * kMinute + 59 * kSecond},
      {"00:00:01.5", 1500},
      {"00:00:01.2345678", 1234},  // seven fraction digits, kept to the millisecond
      {"2.03:04:05", 2 * kDay + 3 * kHour + 4 * kMinute + 5 * kSecond},
      {"2.03:04", 2 * kDay + 3 * kHour + 4 * kMinute},
      {"2:03:04:05", 2 * kDay + 3 * kHour + 4 * kMinute + 5 * kSecond},
      {"  00:00:10\t", 10 * kSecond},
      {"00:00:00", 0},
      {"", std::nullopt},
      {"10", std::nullopt},  // a bare number has no unit
      {"24:00:00", std::nullopt},
      {"00:60:00", std::nullopt},
      {"00:00:60", std::nullopt},
      {"-00:00:10", std::nullopt},
      {"00:00:10s", std::nullopt},
      {"00::10", std::nullopt},
      {"00:05.5", std::nullopt},  // a fraction of minutes
      {"00:00:01.12345678", std::nullopt},
      {"1.2.03:04", std::nullopt},
      {"1:2:3:4:5", std::nullopt},
      {"00:00:01.", std::nullopt},
      {"ten seconds", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<milliseconds> span = ParseTimeSpan(c.text);
    // Both sides must agree on being empty before either is dereferenced; ASSERT leaves the test
    // at the first row where they do not.
    ASSERT_EQ(span.has_value(), c.millis.has_value()) << '"' << c.text << '"';
    if (span) EXPECT_EQ(span->count(), *c.millis) << '"' << c.text << '"';
  }
}

TEST(WallTimeText, ReadsBackWhatItWrote) {
  using engine::platform::WallTime;
  // Covers the epoch, a leap day, the last millisecond before the epoch and the first moment of
  // year 1, so negative counts have to survive the round trip.
  const long long moments[] = {0, 1'735'034'405'123, 951'782'400'000 /* 2000-02-29 */, -1, -62'135'596'800'000,
                               253'402'300'799'999 /* the last millisecond of 9999 */};
  for (long long millis : moments) {
    const WallTime time{milliseconds(millis)};
    const std::string text = FormatWallTime(time);
    // The fixed width holds because every field is zero-padded, the year to four digits and the
    // fraction to three.
    EXPECT_EQ(text.size(), 24u) << text;
    const auto back = ParseWallTime(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->time_since_epoch().count(), millis) << text;
  }
  EXPECT_EQ(FormatWallTime(WallTime{milliseconds(1'735'034'405'123)}), "2024-12-24T10:00:05.123Z");
  // One millisecond before the epoch belongs to the previous day and second, so the split into
  // fields has to round down, not towards zero.
  EXPECT_EQ(FormatWallTime(WallTime{milliseconds(-1)}), "1969-12-31T23:59:59.999Z");
}

TEST(WallTimeText, BrokenTextReadsAsNothing) {
  // The last entry is 24 characters long like a valid text, so a length check alone would let it
  // through.
  const char* broken[] = {"",
                          "garbage",
                          "2024-12-24 10:00:05.123Z",
                          "2024-12-24T10:00:05Z",
                          "2024-13-01T00:00:00.000Z",
                          "2023-02-29T00:00:00.000Z",
                          "2024-12-24T24:00:00.000Z",
                          "2024-12-24T10:60:00.000Z",
                          "2024-12-24T10:00:5x.000Z",
                          "+2024-12-24T10:00:05.12Z"};
  for (const char* text : broken) EXPECT_FALSE(ParseWallTime(text).has_value()) << '"' << text << '"';
  // The same day that is refused for 2023 exists in 2024, a leap year.
  EXPECT_TRUE(ParseWallTime("2024-02-29T00:00:00.000Z").has_value());
}

struct CountdownCase {
  double millis;
  const char* label;
};

// Time is rounded up to the whole second, then reduced to minutes and seconds within the hour.
// 59,999 ms becomes 60 s and shows "01:00"; 3,605,000 ms is 3605 s, five past the hour, and shows
// "00:05". Rounding up keeps "00:00" for the moment nothing is left, and times below zero show it
// too.
TEST(CountdownLabel, ShowsMinutesAndSecondsCountedUpToTheWholeSecond) {
  const CountdownCase cases[] = {
      {10'000, "00:10"},
      {9'983.3, "00:10"},  // a fresh ten-second cool-down after its first frame
      {9'000, "00:09"},
      {500, "00:01"},
      {1, "00:01"},
      {0, "00:00"},
      {-16.7, "00:00"},  // the frame that ran past the end
      {59'999, "01:00"},
      {61'000, "01:01"},
      {3'599'000, "59:59"},
      {3'605'000, "00:05"},  // one hour five seconds: hours are not shown
      {3'600'000, "00:00"},
      {90'061'000, "01:01"},  // a day, an hour, a minute and a second
  };
  for (const auto& c : cases) EXPECT_EQ(CountdownLabel(c.millis), c.label) << c.millis;
}

struct OfferCase {
  bool full;
  const char* get;
  int amount;
  const char* coins;
  const char* label;
};

// The long form is get, amount and coins; the short form drops get, as the last row shows with a
// get word that is missing from its label. The coins word is lower-cased in both forms, and by
// character, not by byte: \xc3\x9c has to become \xc3\xbc.
TEST(OfferLabel, LongFormNamesTheOfferShortFormOnlyTheCoins) {
  const OfferCase cases[] = {
      {true, "Get", 100, "coins", "Get 100 coins"},
      {false, "Get", 100, "coins", "100 coins"},
      {true, "Get", 25, "Coins", "Get 25 coins"},                         // the coins word in lower case
      {true, "Holen", 100, "M\xc3\x9cNZEN", "Holen 100 m\xc3\xbcnzen"},  // letters beyond ASCII too
      {false, "\xd0\x9f", 100, "\xd0\x9c\xd0\x9e\xd0\x9d\xd0\x95\xd0\xa2",
       "100 \xd0\xbc\xd0\xbe\xd0\xbd\xd0\xb5\xd1\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(OfferLabel(c.full, c.get, c.amount, c.coins), c.label) << c.label;
}

}  // namespace
}  // namespace game
