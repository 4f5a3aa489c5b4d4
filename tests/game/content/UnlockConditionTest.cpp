/*
 * Checks the condition told for a locked category against the locking rules themselves, by playing
 * it through. Locked turns saved progress into eight categories with their locks, and the test
 * asks for the condition of every card in that state. It then finishes one open category at a time
 * in the saved progress and works out the locks again. The card has to be locked before each of
 * these steps and open after the last.
 */
#include "game/content/UnlockCondition.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "game/content/CategoryState.h"

namespace game {
namespace unlock_condition_test {
namespace {

// Eight categories "c1".."c8" of three levels each, the first ones played to `progress` (saved
// currentLevel; 4 = finished), locked by the settings of the case.
struct ConditionCase {
  const char* name;
  int unlockedAtStart;
  int mustBeAvailableAtLeast;
  std::vector<int> progress;
};
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

// Builds everything anew from the settings and the saved progress, so no lock carries over from an
// earlier call. A folder missing from the map counts as a new record at level 1.
std::vector<Category> Locked(const ConditionCase& c, const std::map<std::string, int>& saved) {
  std::vector<Category> authored;
  for (int i = 1; i <= 8; ++i) authored.emplace_back("c" + std::to_string(i), 3, i);
  const std::vector<Category> hydrated = CategoryState::HydrateCategories(authored, 10, [&](const std::string& folder) {
    LevelInfo info;
    info.directoryName = folder;
    const auto found = saved.find(folder);
    info.currentLevel = found == saved.end() ? 1 : found->second;
    info.isNewRecord = found == saved.end();
    return info;
  });
  return CategoryState::GetCategoriesWithLockingState(hydrated, true, c.unlockedAtStart, c.mustBeAvailableAtLeast);
}

class UnlockConditionTest : public testing::TestWithParam<ConditionCase> {};

// For every locked category: finishing as many categories as the condition says, always the first
// open unfinished one, opens it, and one fewer does not; a named one is the only open unfinished
// category, with its levels left.
TEST_P(UnlockConditionTest, FinishingWhatItSaysOpensTheCardAndNoLess) {
  const ConditionCase& c = GetParam();
  std::map<std::string, int> start;
  // Progress is given by position: {4, 2} saves c1 as finished and c2 at level 2, and leaves c3 to
  // c8 out of the map.
  for (size_t i = 0; i < c.progress.size(); ++i) start["c" + std::to_string(i + 1)] = c.progress[i];
  const std::vector<Category> now = Locked(c, start);
  int checked = 0;
  for (const Category& card : now) {
    const std::optional<UnlockCondition> condition = UnlockConditionOf(card, now, c.mustBeAvailableAtLeast);
    if (card.isUnlocked) {
      EXPECT_FALSE(condition) << card.folderName;
      continue;
    }
    ++checked;
    // Has to stop the test here, since the condition is dereferenced from now on.
    ASSERT_TRUE(condition) << card.folderName;
    if (!condition->onlyName.empty()) {
      EXPECT_EQ(condition->finishCount, 1);
      int open = 0;
      for (const Category& other : now) open += other.isUnlocked && !other.isComplete;
      EXPECT_EQ(open, 1);
      const auto named = std::find_if(now.begin(), now.end(), [&](const Category& other) { return other.localizedName == condition->onlyName; });
      EXPECT_EQ(condition->levelsLeft, named->Length() - named->CompletedLength());
    }
    // Each card starts from its own copies, so categories finished for one card do not count for
    // the next.
    std::map<std::string, int> saved = start;
    std::vector<Category> after = now;
    for (int finished = 0; finished < condition->finishCount; ++finished) {
      const auto self = std::find_if(after.begin(), after.end(), [&](const Category& other) { return other.folderName == card.folderName; });
      // Runs before each finish: with a count of 3 the card must still be locked after 0, 1 and 2
      // finished categories.
      EXPECT_FALSE(self->isUnlocked) << card.folderName << " opens after " << finished << " of " << condition->finishCount;
      const auto next = std::find_if(after.begin(), after.end(), [](const Category& other) { return other.isUnlocked && !other.isComplete; });
      ASSERT_NE(next, after.end());
      saved[next->folderName] = 4;
      // The locks are worked out again before the next search, so a category that has just opened
      // can be the next one finished.
      after = Locked(c, saved);
    }
    const auto self = std::find_if(after.begin(), after.end(), [&](const Category& other) { return other.folderName == card.folderName; });
    EXPECT_TRUE(self->isUnlocked) << card.folderName << " stays locked after " << condition->finishCount;
  }
  // Without this, a case in which no card is locked would pass with nothing tested.
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EightCategories, UnlockConditionTest,
    testing::Values(ConditionCase{"OneOpenOneAtATime", 1, 1, {}}, ConditionCase{"OneOpenHalfwayThrough", 1, 1, {4, 2}},
                    ConditionCase{"FourOpenTwoAtLeast", 4, 2, {}}, ConditionCase{"FourOpenThreeFinished", 4, 2, {4, 4, 4}},
                    ConditionCase{"OneAtStartThreeAtLeast", 1, 3, {4, 3}}, ConditionCase{"TwoOpenOneFinished", 2, 1, {4}}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unlock_condition_test
}  // namespace game
