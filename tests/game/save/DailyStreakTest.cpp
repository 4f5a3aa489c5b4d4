/*
 * Checks the calendar dates, the rules of the daily streak and the way its record is saved. The
 * rules take the record and the current day as arguments, so no test depends on the real clock.
 * Shown and IsOpen answer questions about a record, while Solve and ForgetMissedDays change it in
 * place and return whether they did. The save tests use a temporary folder, where a changed record
 * reaches the disk through SetDailyPuzzle followed by Save.
 */
#include "game/save/DailyStreak.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/TempFolder.h"
#include "game/save/SaveManager.h"
#include "tests/game/save/SaveFile.h"

namespace game {
namespace {

// The result of Parse is dereferenced unchecked, so the text must be a real day in the form
// YYYY-MM-DD.
CalendarDate Day(const char* text) { return *CalendarDate::Parse(text); }

TEST(CalendarDateTest, ReadsOnlyRealDaysAndCountsDaysAcrossMonthsAndYears) {
  // Text() must give back exactly what was read, leading zeros included. The year 2000 has a 29
  // February because it divides by 400.
  for (const char* text : {"2027-01-03", "2024-02-29", "2000-02-29", "1999-12-31", "0001-01-01"}) {
    const std::optional<CalendarDate> date = CalendarDate::Parse(text);
    ASSERT_TRUE(date) << text;
    EXPECT_EQ(date->Text(), text);
  }
  // The form is strict: two-digit months and days, hyphens, ASCII digits and nothing after the
  // day. 1900 divides by 100 but not by 400, so it has no 29 February, and the year 0 is refused.
  for (const char* text : {"", "2027-1-3", "2027/01/03", "2027-13-01", "2027-00-10", "2027-02-29", "1900-02-29",
                           "2027-04-31", "2027-01-00", "0000-01-01", "2027-01-03T10:00", "２０２７-01-03", "abcd-ef-gh"}) {
    EXPECT_FALSE(CalendarDate::Parse(text)) << text;
  }
  EXPECT_EQ(Day("1970-01-01").DayNumber(), 0);
  EXPECT_EQ(Day("2027-01-01").DayNumber() - Day("2026-12-31").DayNumber(), 1);
  // From 28 February to 1 March is two days in 2024, because of the 29th, and one day in 2027.
  EXPECT_EQ(Day("2024-03-01").DayNumber() - Day("2024-02-28").DayNumber(), 2);
  EXPECT_EQ(Day("2027-03-01").DayNumber() - Day("2027-02-28").DayNumber(), 1);
  EXPECT_EQ(Day("2028-01-01").DayNumber() - Day("2027-01-01").DayNumber(), 365);
}

// One row: the record as stored, the day of play, and what the rules must answer before and after
// the solve.
struct StreakCase {
  const char* what;
  // The record before the day.
  const char* lastSolved;
  int streak;
  // The day the player opens the game and solves the daily.
  const char* today;
  // What Shown returns before the solve; it is 0 once the streak is lost, even though the record
  // still holds the old number.
  int shownBefore;
  bool open;
  // The return value expected from the first Solve.
  bool pays;
  int streakAfter;
  const char* lastSolvedAfter;
};

// A gap of one day continues the streak: 2 on 2027-01-02 becomes 3 on 2027-01-03. A longer gap
// starts again at 1. When today is the last solved day or lies before it, the daily is closed and
// the record stays, so setting the clock back earns nothing. A negative streak counts as 0, hence
// -4 becomes 1 and not -3, and a date that does not parse counts as no earlier solve.
const StreakCase kStreakCases[] = {
    {"first daily ever", "", 0, "2027-01-03", 0, true, true, 1, "2027-01-03"},
    {"the day after", "2027-01-02", 2, "2027-01-03", 2, true, true, 3, "2027-01-03"},
    {"across a month", "2027-01-31", 4, "2027-02-01", 4, true, true, 5, "2027-02-01"},
    {"across a leap day", "2028-02-28", 1, "2028-02-29", 1, true, true, 2, "2028-02-29"},
    {"across a year boundary", "2026-12-31", 6, "2027-01-01", 6, true, true, 7, "2027-01-01"},
    {"one day missed", "2027-01-01", 5, "2027-01-03", 0, true, true, 1, "2027-01-03"},
    {"a year missed", "2026-01-03", 30, "2027-01-03", 0, true, true, 1, "2027-01-03"},
    {"the same day twice", "2027-01-03", 3, "2027-01-03", 3, false, false, 3, "2027-01-03"},
    {"the clock set back a day", "2027-01-03", 3, "2027-01-02", 3, false, false, 3, "2027-01-03"},
    {"the clock set back a year", "2027-01-03", 3, "2026-01-03", 3, false, false, 3, "2027-01-03"},
    {"a negative streak", "2027-01-02", -4, "2027-01-03", 0, true, true, 1, "2027-01-03"},
    {"a malformed date", "yesterday", 9, "2027-01-03", 0, true, true, 1, "2027-01-03"},
    {"a day no calendar has", "2027-02-30", 9, "2027-03-01", 0, true, true, 1, "2027-03-01"},
};

class DailyStreakTest : public testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreakTest, PaysOnceADayAndCountsDaysInARow) {
  const StreakCase& c = GetParam();
  DailyPuzzleRecord record;
  record.lastSolvedDate = c.lastSolved;
  record.streak = c.streak;
  const CalendarDate today = Day(c.today);
  // Shown and IsOpen have to be asked before Solve, which moves the record on to today.
  EXPECT_EQ(daily_streak::Shown(record, today), c.shownBefore);
  EXPECT_EQ(daily_streak::IsOpen(record, today), c.open);
  EXPECT_EQ(daily_streak::Solve(record, today), c.pays);
  EXPECT_EQ(record.streak, c.streakAfter);
  EXPECT_EQ(record.lastSolvedDate, c.lastSolvedAfter);
  // In the rows that pay nothing the record has not changed, so the number shown must not change
  // either.
  EXPECT_EQ(daily_streak::Shown(record, today), c.pays ? c.streakAfter : c.shownBefore);
  EXPECT_FALSE(daily_streak::IsOpen(record, today)) << "a day solved (or a later one) is not offered again";
  EXPECT_FALSE(daily_streak::Solve(record, today)) << "a second solve the same day pays nothing";
  EXPECT_EQ(record.streak, c.streakAfter);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyStreakTest, testing::ValuesIn(kStreakCases),
                         [](const testing::TestParamInfo<StreakCase>& info) {
                           std::string name;
                           // GoogleTest wants names of letters, digits and underscores, so "the
                           // day after" becomes "the_day_after". Two labels that differ in
                           // punctuation alone would collide.
                           for (const char* c = info.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

TEST(DailyStreakRulesTest, AMissedDayResetsTheStoredStreakAtTheNextPlayOnly) {
  DailyPuzzleRecord record;
  record.lastSolvedDate = "2027-01-01";
  record.streak = 5;
  EXPECT_FALSE(daily_streak::ForgetMissedDays(record, Day("2027-01-02")));
  EXPECT_EQ(record.streak, 5) << "yesterday's streak still stands";
  // Three days after the last solve the streak is lost: the call reports a change and clears the
  // number, but keeps the date.
  EXPECT_TRUE(daily_streak::ForgetMissedDays(record, Day("2027-01-04")));
  EXPECT_EQ(record.streak, 0);
  EXPECT_EQ(record.lastSolvedDate, "2027-01-01");
}

TEST(DailyPuzzleSaveTest, AnOlderSaveReadsAsNoDailyAndTheRecordSurvivesARestart) {
  testing_support::TempFolder folder;
  // Has to come before the first SaveManager, whose constructor already reads saves.json from this
  // folder.
  engine::platform::OverridePersistentDataPath(folder.path());
  GameSettings settings;
  settings.debugButton = true;
  // Has no "daily" member at all, which must read as an empty record.
  const std::string older = R"({"coinsCount": 345, "ads": true,
      "levelsInfo": [{"directoryName": "animals", "currentLevel": 4}]})";
  ASSERT_TRUE(engine::files::Write(folder.path() + "/saves.json", older));
  {
    SaveManager save(settings);
    const DailyPuzzleRecord& daily = save.GetDailyPuzzle();
    EXPECT_EQ(daily.lastSolvedDate, "");
    EXPECT_EQ(daily.streak, 0);
    EXPECT_TRUE(daily.solvedLevels.empty());
    EXPECT_EQ(save.GetDirectoryState("animals").currentLevel, 4);
    // Solve works on a copy, which is then handed back; it updates the date and the streak, and
    // the level's key is added separately.
    DailyPuzzleRecord solved = daily;
    ASSERT_TRUE(daily_streak::Solve(solved, Day("2027-01-03")));
    solved.solvedLevels.push_back(daily_streak::LevelKey("animals", 9));
    save.SetDailyPuzzle(solved);
    save.Save();
  }
  // A second manager starts from the file alone, so these values must have gone through the disk.
  SaveManager again(settings);
  EXPECT_EQ(again.GetDailyPuzzle().lastSolvedDate, "2027-01-03");
  EXPECT_EQ(again.GetDailyPuzzle().streak, 1);
  EXPECT_EQ(again.GetDailyPuzzle().solvedLevels, std::vector<std::string>{"animals/9"});
  const engine::Json file = testing_support::ReadSaveFile(folder.path() + "/saves.json");
  ASSERT_EQ(file["levelsInfo"].size(), 1u) << "the categories' records stay as they were";
  // Solving level 9 of animals as a daily leaves that category's own progress at 4.
  EXPECT_EQ(file["levelsInfo"][0]["currentLevel"], 4);
}

TEST(DailyPuzzleSaveTest, BadDailyValuesAreMetCalmly) {
  testing_support::TempFolder folder;
  engine::platform::OverridePersistentDataPath(folder.path());
  GameSettings settings;
  settings.debugButton = true;
  // Two kinds of bad value: the date and the streak have the right type but make no sense, while
  // levelDate and levelNumber have the wrong type.
  const std::string bad = R"({"coinsCount": 10, "ads": true, "levelsInfo": [],
      "daily": {"lastSolvedDate": "2027-99-99", "streak": -7, "levelDate": 12, "levelNumber": "x"}})";
  ASSERT_TRUE(engine::files::Write(folder.path() + "/saves.json", bad));
  // Must exist before the manager, because the messages come while its constructor loads the file.
  testing_support::LogCapture log;
  SaveManager save(settings);
  EXPECT_EQ(save.GetCoins(), 10) << "the rest of the save stands";
  const DailyPuzzleRecord& daily = save.GetDailyPuzzle();
  EXPECT_EQ(daily_streak::Shown(daily, Day("2027-01-03")), 0);
  EXPECT_TRUE(daily_streak::IsOpen(daily, Day("2027-01-03")));
  EXPECT_EQ(daily.levelDate, "");
  EXPECT_EQ(daily.levelNumber, 0);
  EXPECT_TRUE(log.Contains("daily.levelDate")) << "a value of the wrong type is named and dropped";
}

}  // namespace
}  // namespace game
