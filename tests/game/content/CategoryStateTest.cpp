/*
 * Feeds CategoryState::Compute with content, settings, a fake save and a current category, and
 * checks the lists it returns. The tests follow the stages of that computation: levels are sorted,
 * numbered and filled from their category, progress is taken from the save, locks are decided, and
 * categories are ordered flat or by subcategory. FakeSave and the content builders keep the inputs
 * small, while settings that a test does not set stay at their defaults, on which the expected
 * lock counts depend.
 */
#include "game/content/CategoryState.h"

#include <gtest/gtest.h>

#include <map>

namespace game {
namespace {

// A save holding `currentLevel` per played category; other categories get a new record.
class FakeSave {
 public:
  void Play(const std::string& folder, int currentLevel) { levels_[folder] = currentLevel; }

  // The returned function points back to this save, so the save must outlive its use.
  // FakeSave().Source() passed straight into Compute works because the temporary lives until the
  // whole expression is done.
  DirectoryStateSource Source() const {
    return [this](const std::string& folder) {
      LevelInfo info;
      info.directoryName = folder;
      const auto found = levels_.find(folder);
      // An unplayed folder and one restarted from its first level both report level 1; only
      // isNewRecord tells them apart, and the locking rule depends on that.
      info.currentLevel = found == levels_.end() ? 1 : found->second;
      info.isNewRecord = found == levels_.end();
      return info;
    };
  }

 private:
  std::map<std::string, int> levels_;
};

// Ten categories "c1".."c10" of three levels each, authored in order.
LocalizationData TenCategories() {
  LocalizationData content;
  // The arguments are folder name, number of levels and sorting index.
  for (int i = 1; i <= 10; ++i) content.tasksData.emplace_back("c" + std::to_string(i), 3, i);
  return content;
}

GameSettings FlatSettings() {
  GameSettings settings;
  settings.enableSubcategories = false;
  return settings;
}

// Gives the sorting indexes of the open categories in list order, so a comparison checks both
// which are open and how they are ordered.
std::vector<int> UnlockedNumbers(const std::vector<Category>& categories) {
  std::vector<int> unlocked;
  for (const Category& category : categories) {
    if (category.isUnlocked) unlocked.push_back(category.sortingIndex);
  }
  return unlocked;
}

std::vector<std::string> Folders(const std::vector<Category>& categories) {
  std::vector<std::string> folders;
  for (const Category& category : categories) folders.push_back(category.folderName);
  return folders;
}

struct LockingCase {
  // Also becomes the last part of the test's name, so it must be unique and hold only characters
  // googletest accepts there.
  const char* name;
  std::vector<std::pair<int, int>> played;  // category number, saved currentLevel (4 = all three solved)
  std::vector<int> unlocked;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LockingCase; without it a failure would print the raw bytes of the case.
void PrintTo(const LockingCase& scenario, std::ostream* out) { *out << scenario.name; }

// The parameterised tests are reported under TenCategories/LockingRule, so they do not clash with
// the plain tests below that use LockingRule as their suite name.
class LockingRule : public testing::TestWithParam<LockingCase> {};

TEST_P(LockingRule, UnlocksByStartCountProgressAndAvailability) {
  const LockingCase& scenario = GetParam();
  FakeSave save;
  for (const auto& [number, level] : scenario.played) save.Play("c" + std::to_string(number), level);

  const CategoryStateResult result = CategoryState::Compute(TenCategories(), FlatSettings(), save.Source(), Category{});

  EXPECT_EQ(UnlockedNumbers(result.categories), scenario.unlocked);
}

// With the default settings the first four are open, played ones are open, and further ones open
// in order until two open categories are unfinished. After c1 to c3 only c4 is unfinished, so c5
// opens; after c1 to c6 none is, so c7 and c8 open. With c3 partly played, c3 and c4 already make
// two and nothing is added.
INSTANTIATE_TEST_SUITE_P(
    TenCategories, LockingRule,
    testing::Values(LockingCase{"NoProgress", {}, {1, 2, 3, 4}},
                    LockingCase{"OneToThreeComplete", {{1, 4}, {2, 4}, {3, 4}}, {1, 2, 3, 4, 5}},
                    LockingCase{"OneToFourComplete", {{1, 4}, {2, 4}, {3, 4}, {4, 4}}, {1, 2, 3, 4, 5, 6}},
                    LockingCase{"OneToSixComplete",
                                {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}},
                                {1, 2, 3, 4, 5, 6, 7, 8}},
                    // Restarted from its first level: its record is not new, so it stays open far down the list.
                    LockingCase{"RestartedCategoryStaysOpen", {{9, 1}}, {1, 2, 3, 4, 9}},
                    LockingCase{"PartlyPlayedCountsAsAvailable", {{1, 4}, {2, 4}, {3, 2}}, {1, 2, 3, 4}}),
    [](const testing::TestParamInfo<LockingCase>& info) { return std::string(info.param.name); });

TEST(LockingRule, OffUnlocksEverything) {
  GameSettings settings = FlatSettings();
  settings.enableLevelLocking = false;
  const CategoryStateResult result = CategoryState::Compute(TenCategories(), settings, FakeSave().Source(), Category{});
  EXPECT_EQ(UnlockedNumbers(result.categories).size(), 10u);
}

TEST(LockingRule, UnlocksCompleteLockedCategoriesTooInSequenceOrder) {
  std::vector<Category> categories;
  for (int i = 1; i <= 4; ++i) {
    Category category("c" + std::to_string(i), 1, i);
    // A new record keeps a category from being open just because it was played, so only the counts
    // passed below can open it.
    category.savedData.isNewRecord = true;
    category.isComplete = i == 3;
    categories.push_back(category);
  }
  // The complete c3 still takes its turn in the sequence: c1, c2 and c3 open and c4 stays locked,
  // rather than c3 being passed over in favour of c4.
  const std::vector<Category> locked = CategoryState::GetCategoriesWithLockingState(categories, true, 1, 3);
  EXPECT_EQ(UnlockedNumbers(locked), (std::vector<int>{1, 2, 3}));
}

TEST(Hydration, ProgressGivesCompleteCurrentAndPreviousLevels) {
  struct Case {
    int savedLevel;
    int completed;
    int current;
    int previous;
    bool complete;
  };
  // The saved level is the next one to play, so 4 means three are solved, 4 is current and 3 is
  // previous. After the last of six levels the save holds 7: there is no current level, shown as
  // index 0, and the category is complete. At level 1 it is the previous level that has index 0.
  for (const Case& c : {Case{1, 0, 1, 0, false}, Case{4, 3, 4, 3, false}, Case{7, 6, 0, 6, true}}) {
    LocalizationData content;
    content.tasksData.emplace_back("animals", 6, 1);
    FakeSave save;
    // Level 1 is left out of the save, because the source reports 1 for an unknown folder anyway.
    if (c.savedLevel != 1) save.Play("animals", c.savedLevel);

    const Category category =
        CategoryState::Compute(content, FlatSettings(), save.Source(), Category{}).categories.at(0);

    SCOPED_TRACE(c.savedLevel);
    EXPECT_EQ(category.CompletedLength(), c.completed);
    EXPECT_EQ(category.currentLevel.index, c.current);
    EXPECT_EQ(category.previousLevel.index, c.previous);
    EXPECT_EQ(category.isComplete, c.complete);
    EXPECT_EQ(category.savedData.currentLevel, c.savedLevel);
  }
}

TEST(Hydration, SortsRenumbersAndFillsLevelsFromTheCategory) {
  Category pixel("pics", 0, 7);
  pixel.gameType = GameMode::Pixel;
  pixel.forceNoImage = true;
  // Two levels share index 10, so "early" must stay ahead of "tied" as they are listed, and 30
  // goes last. The indexes are then rewritten as 1, 2, 3.
  Level late(30), early(10), tied(10);
  late.reward = 15;
  early.rightAnswer = "early";
  tied.rightAnswer = "tied";
  // This mode is overridden by the category's Pixel, since the category does not use mixed types.
  late.gameType = GameMode::Planks;
  pixel.Levels = {late, early, tied};
  LocalizationData content;
  content.tasksData = {pixel};

  const Category category =
      CategoryState::Compute(content, FlatSettings(), FakeSave().Source(), Category{}).categories.at(0);

  ASSERT_EQ(category.Levels.size(), 3u);
  EXPECT_EQ(category.sortingIndex, 1);
  EXPECT_EQ(category.Levels[0].rightAnswer, "early");
  EXPECT_EQ(category.Levels[1].rightAnswer, "tied");
  for (int j = 0; j < 3; ++j) {
    const Level& level = category.Levels[j];
    EXPECT_EQ(level.index, j + 1);
    EXPECT_EQ(level.Parents(), std::vector<std::string>{"pics"});
    EXPECT_EQ(level.gameType, GameMode::Pixel);
    EXPECT_TRUE(level.noImage);
  }
  // "early" sets no reward and gets 60, while the 15 set on the late level is kept and has moved
  // with it to the last place.
  EXPECT_EQ(category.Levels[0].reward, 60);
  EXPECT_EQ(category.Levels[2].reward, 15);
  EXPECT_TRUE(category.Parents().empty());
  // The content itself is untouched.
  EXPECT_EQ(content.tasksData[0].Levels[0].index, 30);
  EXPECT_TRUE(content.tasksData[0].Levels[0].Parents().empty());
}

// With useMixedTypes the category's Pixel is not copied down: the first level stays at Default and
// the second keeps Erasure.
TEST(Hydration, MixedTypesKeepTheLevelsOwnMode) {
  Category mixed("mixed", 2, 1);
  mixed.useMixedTypes = true;
  mixed.gameType = GameMode::Pixel;
  mixed.Levels[1].gameType = GameMode::Erasure;
  LocalizationData content;
  content.tasksData = {mixed};

  const Category category =
      CategoryState::Compute(content, FlatSettings(), FakeSave().Source(), Category{}).categories.at(0);

  EXPECT_EQ(category.Levels[0].gameType, GameMode::Default);
  EXPECT_EQ(category.Levels[1].gameType, GameMode::Erasure);
}

TEST(Hydration, EqualSortingIndexesKeepContentOrderAndNumberConsecutively) {
  LocalizationData content;
  // Sorting must be stable: "a" comes first with 2, and "b" and "c" share 5 and keep their listed
  // order. The gaps then close to 1, 2, 3.
  content.tasksData = {Category("b", 1, 5), Category("a", 1, 2), Category("c", 1, 5)};
  const CategoryStateResult result = CategoryState::Compute(content, FlatSettings(), FakeSave().Source(), Category{});
  EXPECT_EQ(Folders(result.categories), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(result.categories[2].sortingIndex, 3);
  // In flat mode there is no subcategory list at all, not an empty one.
  EXPECT_FALSE(result.subCategories.has_value());
}

// Here c9 is open through play and c5 is locked, yet both keep their places; moving open
// categories to the front belongs to subcategory mode.
TEST(Hydration, FlatModeKeepsSortingOrderWhateverTheLockState) {
  FakeSave save;
  save.Play("c9", 2);
  const CategoryStateResult result = CategoryState::Compute(TenCategories(), FlatSettings(), save.Source(), Category{});
  EXPECT_EQ(result.categories[4].folderName, "c5");
  EXPECT_FALSE(result.categories[4].isUnlocked);
  EXPECT_TRUE(result.categories[8].isUnlocked);
}

GameSettings SubSettings() {
  GameSettings settings;
  settings.enableSubcategories = true;
  return settings;
}

TEST(SubcategoryMode, MembersAreNumberedLockedAndOrderedPerSubcategory) {
  LocalizationData content = TenCategories();
  // Listed out of order: members follow their overall order, numbering restarts at 1.
  content.subCategories = {SubCategory(1, "nature", {"c6", "c1", "c7", "c8", "c9", "c10"})};
  FakeSave save;
  save.Play("c9", 2);

  const CategoryStateResult result = CategoryState::Compute(content, SubSettings(), save.Source(), Category{});

  // value() is not checked first: at(0) relies on subcategory mode having filled the optional.
  const std::vector<Category>& members = result.subCategories->at(0).Categories();
  // c1 c6 c7 c8 open by start count, c9 played; c10 locked and last.
  EXPECT_EQ(Folders(members), (std::vector<std::string>{"c1", "c6", "c7", "c8", "c9", "c10"}));
  // c6 is second in this subcategory and gets number 2, whatever its number in the whole content.
  // The start count of four is likewise counted within the subcategory, which is why c7 and c8 are
  // open.
  EXPECT_EQ(members[1].sortingIndex, 2);
  EXPECT_FALSE(members[5].isUnlocked);
  EXPECT_EQ(members[0].Parents(), std::vector<std::string>{"nature"});
  // A level's parents run from the outermost inwards, subcategory first and then category. The
  // current level has to carry the same path as the entry in Levels.
  EXPECT_EQ(members[0].Levels[0].Parents(), (std::vector<std::string>{"nature", "c1"}));
  EXPECT_EQ(members[0].currentLevel.Parents(), (std::vector<std::string>{"nature", "c1"}));
  EXPECT_EQ(Folders(result.categories), Folders(members));
}

// Playing c8 lifts it over the locked c5, c6 and c7. Within the open group and within the locked
// group the sorting order stays as it was.
TEST(SubcategoryMode, UnlockedCategoriesComeFirstInTheSubcategoryAndInCategories) {
  LocalizationData content = TenCategories();
  content.subCategories = {SubCategory(1, "all", {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"})};
  FakeSave save;
  save.Play("c8", 2);

  const CategoryStateResult result = CategoryState::Compute(content, SubSettings(), save.Source(), Category{});

  EXPECT_EQ(Folders(result.categories),
            (std::vector<std::string>{"c1", "c2", "c3", "c4", "c8", "c5", "c6", "c7", "c9", "c10"}));
}

TEST(SubcategoryMode, CategoryListedTwiceIsPresentOnceInEachAndCurrentComesFromTheFirst) {
  LocalizationData content = TenCategories();
  // The subcategories are listed in reverse, so the result also shows that they are sorted by
  // their index: "first" with 1 comes before "second" with 2.
  content.subCategories = {SubCategory(2, "second", {"c2", "c3"}), SubCategory(1, "first", {"c1", "c2", "nowhere"})};
  Category current = content.tasksData[1];  // c2, as chosen before
  // A number that c2 has nowhere in the result, so a current category handed back without a
  // refresh would be noticed.
  current.sortingIndex = 7;

  const CategoryStateResult result = CategoryState::Compute(content, SubSettings(), FakeSave().Source(), current);

  EXPECT_EQ(Folders(result.categories), (std::vector<std::string>{"c1", "c2", "c2", "c3"}));
  EXPECT_EQ(result.categories[1].Parents(), std::vector<std::string>{"first"});
  EXPECT_EQ(result.categories[2].Parents(), std::vector<std::string>{"second"});
  // c2 now exists under both subcategories with different parents and numbers. The refresh takes
  // the first match in sorted order, which is number 2 in "first".
  EXPECT_EQ(result.currentCategory.Parents(), std::vector<std::string>{"first"});
  EXPECT_EQ(result.currentCategory.sortingIndex, 2);
  EXPECT_EQ(result.subCategories->at(0).Length(), 2);  // "nowhere" is skipped
}

TEST(SubcategoryMode, SubcategoryWithoutExistingMembersIsEmptyAndComplete) {
  LocalizationData content = TenCategories();
  content.subCategories = {SubCategory(1, "ghost", {"missing"})};
  const CategoryStateResult result = CategoryState::Compute(content, SubSettings(), FakeSave().Source(), Category{});
  const SubCategory& ghost = result.subCategories->at(0);
  EXPECT_EQ(ghost.Length(), 0);
  // With no members there is nothing left unfinished, so the subcategory counts as complete.
  EXPECT_TRUE(ghost.isComplete);
  // In this mode the category list is gathered from the subcategories' members, so the ten content
  // categories that none of them names do not appear.
  EXPECT_TRUE(result.categories.empty());
}

// Joins name and lock state, "+" for open and "-" for locked, so one comparison covers order and
// locking together.
std::vector<std::string> SubNames(const std::vector<SubCategory>& subCategories) {
  std::vector<std::string> names;
  for (const SubCategory& subCategory : subCategories) {
    names.push_back(subCategory.name + (subCategory.isUnlocked ? "+" : "-"));
  }
  return names;
}

LocalizationData FourSubcategories() {
  LocalizationData content = TenCategories();
  // Listed out of order, with "d" first, so tests that expect a, b, c, d depend on sorting by
  // index. c9 and c10 belong to no subcategory.
  content.subCategories = {SubCategory(4, "d", {"c7", "c8"}), SubCategory(1, "a", {"c1", "c2"}),
                           SubCategory(2, "b", {"c3", "c4"}), SubCategory(3, "c", {"c5", "c6"})};
  return content;
}

// Without progress the first two are open. One started category, c7, is enough to open "d", which
// then goes ahead of the locked "c". Once "a" and "b" are finished, "c" opens as the next in order
// and "d" stays locked.
TEST(SubcategoryMode, SubcategoryLocking) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> played;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"NoProgress", {}, {"a+", "b+", "c-", "d-"}},
      {"PlayedOneUnlocksItAndComesFirst", {{"c7", 2}}, {"a+", "b+", "d+", "c-"}},
      {"FinishedFirstTwoUnlockTheNext", {{"c1", 4}, {"c2", 4}, {"c3", 4}, {"c4", 4}}, {"a+", "b+", "c+", "d-"}},
  };
  for (const Case& c : cases) {
    FakeSave save;
    for (const auto& [folder, level] : c.played) save.Play(folder, level);
    const CategoryStateResult result = CategoryState::Compute(FourSubcategories(), SubSettings(), save.Source(), {});
    EXPECT_EQ(SubNames(*result.subCategories), c.order) << c.name;
  }
}

// With c7 played, "d" stands before "c" in the subcategory list, yet c5 and c6 still come before
// c7 and c8 here. Open-first ordering reaches the flat category list only within a subcategory.
TEST(SubcategoryMode, CategoriesFollowSortingOrderOfSubcategoriesNotTheUnlockedFirstOrder) {
  FakeSave save;
  save.Play("c7", 2);
  const CategoryStateResult result = CategoryState::Compute(FourSubcategories(), SubSettings(), save.Source(), {});
  EXPECT_EQ(Folders(result.categories), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}));
}

// Nothing has been played, so the switch alone opens "c" and "d", and the order is that of the
// sorting indexes.
TEST(SubcategoryMode, LockingOffUnlocksAllAndKeepsSortingOrder) {
  GameSettings settings = SubSettings();
  settings.enableSubcategoryLocking = false;
  const CategoryStateResult result = CategoryState::Compute(FourSubcategories(), settings, FakeSave().Source(), {});
  EXPECT_EQ(SubNames(*result.subCategories), (std::vector<std::string>{"a+", "b+", "c+", "d+"}));
}

TEST(CurrentCategory, RefreshRules) {
  LocalizationData content = TenCategories();
  FakeSave save;
  save.Play("c3", 3);

  // An empty current category means none is chosen, and it has to stay empty instead of falling
  // back to the first category.
  const Category none = CategoryState::Compute(content, FlatSettings(), save.Source(), Category{}).currentCategory;
  EXPECT_EQ(none.sortingIndex, 0);
  EXPECT_TRUE(none.folderName.empty());

  // Taken from the raw content, so it holds no progress; the level 3 checked below can only come
  // from the refresh against the save.
  Category chosen = content.tasksData[2];
  const Category refreshed = CategoryState::Compute(content, FlatSettings(), save.Source(), chosen).currentCategory;
  EXPECT_EQ(refreshed.currentLevel.index, 3);
  EXPECT_EQ(refreshed.Levels.size(), 3u);

  // Its sorting index is the same as c5's, so getting "removed" back shows that the match does not
  // go by number. A category no longer in the content is returned as it was, with no current level
  // filled in.
  Category gone("removed", 1, 5);
  const Category kept = CategoryState::Compute(content, FlatSettings(), save.Source(), gone).currentCategory;
  EXPECT_EQ(kept.folderName, "removed");
  EXPECT_EQ(kept.currentLevel.index, 0);
}

}  // namespace
}  // namespace game
