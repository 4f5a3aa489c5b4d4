/*
 * Checks how a single level is chosen for a calendar date out of a pack of categories. Each case
 * builds a small pack in memory, asks Choose for one or more fixed dates and compares the picks by
 * their level key, so folder and index are checked together. The second argument of Choose carries
 * the keys of levels already solved as dailies. A pick has to depend on the date and the progress
 * alone, so no case needs a clock or a random seed.
 */
#include "game/content/DailyPuzzleChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/save/DailyStreak.h"

namespace game {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid date.
CalendarDate Day(const char* text) { return *CalendarDate::Parse(text); }

// Hydrated categories: `solved` levels of each are complete, as the category state marks them.
std::vector<Category> Pack(const std::vector<std::pair<std::string, int>>& sizes, int solved = 0) {
  std::vector<Category> categories;
  for (const auto& [name, count] : sizes) {
    Category category;
    category.folderName = name;
    for (int i = 1; i <= count; ++i) {
      Level level(i);
      level.isComplete = i <= solved;
      category.Levels.push_back(level);
    }
    categories.push_back(category);
  }
  return categories;
}

std::string Key(const DailyPuzzleChoice::Pick& pick) { return daily_streak::LevelKey(pick.folderName, pick.index); }

TEST(DailyPuzzleChoiceTest, TheDayHashIsFnv1aOfTheDate) {
  // The fixed number catches a changed hash even when the picks would still agree with each other.
  EXPECT_EQ(DailyPuzzleChoice::DayHash(Day("2027-01-03")), 1465344526u);
}

TEST(DailyPuzzleChoiceTest, TheSameDateGivesTheSameLevelWhateverTheCategoryOrder) {
  const auto pack = Pack({{"animals", 12}, {"food", 7}, {"sea", 9}});
  const auto reordered = Pack({{"sea", 9}, {"animals", 12}, {"food", 7}});
  std::set<std::string> seen;
  // The dates include neighbours, a month end, both sides of a year change and a leap day.
  for (const char* date : {"2027-01-03", "2027-01-04", "2027-02-28", "2027-12-31", "2028-01-01", "2028-02-29"}) {
    const auto pick = DailyPuzzleChoice::Choose(pack, {}, Day(date));
    ASSERT_TRUE(pick) << date;
    EXPECT_EQ(Key(*pick), Key(*DailyPuzzleChoice::Choose(pack, {}, Day(date)))) << date;
    EXPECT_EQ(Key(*pick), Key(*DailyPuzzleChoice::Choose(reordered, {}, Day(date)))) << date;
    seen.insert(Key(*pick));
  }
  // Two of the six dates may repeat a level, but a choice that hardly reacts to the date fails.
  EXPECT_GE(seen.size(), 4u) << "days spread over the pack";
}

TEST(DailyPuzzleChoiceTest, SolvedLevelsAreSkippedAndTheSameProgressGivesTheSameLevel) {
  const CalendarDate day = Day("2027-01-03");
  const auto fresh = DailyPuzzleChoice::Choose(Pack({{"animals", 12}, {"food", 7}}), {}, day);
  ASSERT_TRUE(fresh);
  // The day's level solved in its category: another, unsolved level.
  auto progressed = Pack({{"animals", 12}, {"food", 7}});
  for (auto& category : progressed) {
    for (auto& level : category.Levels) {
      // Completes the picked level and those before it in its category only. If the pick were
      // level 5 of "animals", levels 1 to 5 would be solved, while 6 to 12 and all of "food" stay
      // open.
      level.isComplete = category.folderName == fresh->folderName && level.index <= fresh->index;
    }
  }
  const auto moved = DailyPuzzleChoice::Choose(progressed, {}, day);
  ASSERT_TRUE(moved);
  EXPECT_NE(Key(*moved), Key(*fresh));
  for (const auto& category : progressed) {
    for (const auto& level : category.Levels) {
      if (category.folderName == moved->folderName && level.index == moved->index) EXPECT_FALSE(level.isComplete);
    }
  }
  EXPECT_EQ(Key(*moved), Key(*DailyPuzzleChoice::Choose(progressed, {}, day))) << "same progress, same level";
  // The day's level solved as an earlier daily: skipped too.
  const auto afterDaily = DailyPuzzleChoice::Choose(Pack({{"animals", 12}, {"food", 7}}), {Key(*fresh)}, day);
  ASSERT_TRUE(afterDaily);
  EXPECT_NE(Key(*afterDaily), Key(*fresh));
}

TEST(DailyPuzzleChoiceTest, EverySolvedStillGivesALevelAndAnEmptyPackNone) {
  // 99 is above both level counts, so every level is complete.
  const auto allSolved = Pack({{"animals", 5}, {"food", 3}}, 99);
  const auto fresh = Pack({{"animals", 5}, {"food", 3}});
  for (const char* date : {"2027-01-03", "2027-06-15"}) {
    const auto pick = DailyPuzzleChoice::Choose(allSolved, {}, Day(date));
    ASSERT_TRUE(pick);
    EXPECT_EQ(Key(*pick), Key(*DailyPuzzleChoice::Choose(fresh, {}, Day(date)))) << "the date's own level";
  }
  EXPECT_FALSE(DailyPuzzleChoice::Choose({}, {}, Day("2027-01-03")));
  EXPECT_FALSE(DailyPuzzleChoice::Choose(Pack({{"empty", 0}}), {}, Day("2027-01-03")));
}

TEST(DailyPuzzleChoiceTest, ACategoryListedTwiceCountsOnce) {
  const auto once = Pack({{"animals", 4}, {"food", 3}});
  // Counting the repeat would give 11 levels instead of 7 and could shift the pick. Several dates
  // are tried because one could agree by chance.
  const auto twice = Pack({{"animals", 4}, {"food", 3}, {"animals", 4}});
  for (const char* date : {"2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06"}) {
    EXPECT_EQ(Key(*DailyPuzzleChoice::Choose(once, {}, Day(date))), Key(*DailyPuzzleChoice::Choose(twice, {}, Day(date))));
  }
}

}  // namespace
}  // namespace game
