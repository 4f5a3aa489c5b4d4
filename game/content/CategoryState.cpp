/*
 * Rebuilds the category list in stages, working on copies so the content stays as loaded. Compute
 * first hydrates the categories: it sorts them, numbers them from 1 and marks levels solved from
 * the save. Then it locks them, either as one list or separately inside each subcategory, whose
 * members are copies with numbers of their own. Locking reads sortingIndex, isComplete and
 * savedData, so it has to follow hydration. The current category is looked up last, in the
 * finished list.
 */
#include "game/content/CategoryState.h"

#include <algorithm>

namespace game {
namespace {

Category HydrateCategory(const Category& authored, int position, int defaultWinReward,
                         const DirectoryStateSource& directoryState) {
  Category category = authored;
  category.sortingIndex = position + 1;
  category.savedData = directoryState(category.folderName);
  category.isUnlocked = false;
  category.SetParents({});

  std::vector<Level> levels = category.Levels;
  std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.index < b.index; });
  for (size_t j = 0; j < levels.size(); ++j) {
    Level& level = levels[j];
    // Levels are renumbered without gaps, and equal indexes keep their content order: 3, 3, 10
    // become 1, 2, 3. Saved progress is compared with these new numbers, so inserting or
    // reordering levels shifts what counts as solved.
    level.index = static_cast<int>(j) + 1;
    // Folder names run from the outside in: the category first, then the level's own parents.
    std::vector<std::string> parents = {category.folderName};
    for (const std::string& parent : level.Parents()) parents.push_back(parent);
    level.SetParents(std::move(parents));
    if (level.reward == 0) level.reward = defaultWinReward;
    if (!category.useMixedTypes) level.gameType = category.gameType;
    level.noImage = category.forceNoImage || level.noImage;
    // The save holds the number of the first level not yet solved: with currentLevel 4, levels 1
    // to 3 are complete.
    level.isComplete = level.index < category.savedData.currentLevel;
  }

  category.currentLevel = Level{};
  category.previousLevel = Level{};
  bool currentFound = false;
  for (const Level& level : levels) {
    if (level.isComplete) {
      category.previousLevel = level;
    } else if (!currentFound) {
      category.currentLevel = level;
      currentFound = true;
    }
  }
  // Also true for a category without levels, so such a category does not count as available when
  // locking.
  category.isComplete = !currentFound;
  category.Levels = std::move(levels);
  return category;
}

void PutInFront(const std::string& folder, Level& level) {
  std::vector<std::string> parents = {folder};
  for (const std::string& parent : level.Parents()) parents.push_back(parent);
  level.SetParents(std::move(parents));
}

SubCategory HydrateSubCategory(const SubCategory& authored, int position, const std::vector<Category>& hydrated,
                               const GameSettings& settings) {
  SubCategory subCategory = authored;
  subCategory.sortingIndex = position + 1;

  std::vector<Category> members;
  // Members are matched by folderName, and a name with no category is skipped. They are copies, so
  // one category can stand in several subcategories with a different number and lock in each.
  for (const std::string& memberName : subCategory.subcategories) {
    const auto found = std::find_if(hydrated.begin(), hydrated.end(),
                                    [&](const Category& category) { return category.folderName == memberName; });
    if (found != hydrated.end()) members.push_back(*found);
  }
  std::stable_sort(members.begin(), members.end(),
                   [](const Category& a, const Category& b) { return a.sortingIndex < b.sortingIndex; });
  for (size_t m = 0; m < members.size(); ++m) {
    // Numbers restart in each subcategory, so unlockedAtStart applies within it: members numbered
    // 4, 7 and 9 become 1, 2 and 3. This must come before the locking call.
    members[m].sortingIndex = static_cast<int>(m) + 1;
    std::vector<std::string> parents = members[m].Parents();
    parents.push_back(subCategory.name);
    members[m].SetParents(std::move(parents));
  }

  std::vector<Category> locked = CategoryState::GetCategoriesWithLockingState(
      std::move(members), settings.enableLevelLocking, settings.unlockedAtStart, settings.mustBeAvailableAtLeast);

  subCategory.isComplete = std::all_of(locked.begin(), locked.end(), [](const Category& c) { return c.isComplete; });
  // With subcategory locking on, this stays false until LockSubCategories decides, once the whole
  // list is built.
  subCategory.isUnlocked = !settings.enableSubcategoryLocking;

  for (Category& category : locked) {
    std::vector<Level> levels = category.Levels;
    for (Level& level : levels) PutInFront(subCategory.name, level);
    category.Levels = std::move(levels);
    // currentLevel and previousLevel are separate copies of entries in Levels, so they need the
    // folder added too, or their paths would lack it.
    PutInFront(subCategory.name, category.currentLevel);
    PutInFront(subCategory.name, category.previousLevel);
  }
  std::stable_sort(locked.begin(), locked.end(),
                   [](const Category& a, const Category& b) { return a.isUnlocked && !b.isUnlocked; });
  subCategory.SetCategories(std::move(locked));
  return subCategory;
}

bool AnyPlayed(const SubCategory& subCategory) {
  const std::vector<Category>& categories = subCategory.Categories();
  return std::any_of(categories.begin(), categories.end(),
                     [](const Category& category) { return !category.savedData.isNewRecord; });
}

// `subCategories` is in sortingIndex order.
void LockSubCategories(std::vector<SubCategory>& subCategories, int unlockedAtStart, int mustBeAvailableAtLeast) {
  int available = 0;
  int locked = 0;
  for (SubCategory& subCategory : subCategories) {
    subCategory.isUnlocked = subCategory.sortingIndex <= unlockedAtStart || AnyPlayed(subCategory);
    if (subCategory.isUnlocked && !subCategory.isComplete) ++available;
    if (!subCategory.isUnlocked) ++locked;
  }
  if (locked < 1 || available >= mustBeAvailableAtLeast) return;
  // The shortfall is filled in list order. With one unlocked at the start and complete, two
  // required and no other played, available is 0, so the second and third open.
  int toUnlock = mustBeAvailableAtLeast - available;
  for (SubCategory& subCategory : subCategories) {
    if (toUnlock == 0) break;
    if (subCategory.isUnlocked) continue;
    subCategory.isUnlocked = true;
    --toUnlock;
  }
}

Category RefreshedCurrentCategory(const Category& current, const std::vector<Category>& categories) {
  // An index below 1 marks a category that was not numbered by hydration, such as the empty one;
  // it is returned as it is.
  if (current.sortingIndex < 1) return current;
  // The first match wins, which matters when a category stands in several subcategories. If its
  // folder is no longer in the list, the old copy is kept.
  for (const Category& category : categories) {
    if (category.folderName != current.folderName) continue;
    return category.sortingIndex >= 1 ? category : current;
  }
  return current;
}

}  // namespace

std::vector<Category> CategoryState::HydrateCategories(const std::vector<Category>& authored, int defaultWinReward,
                                                       const DirectoryStateSource& directoryState) {
  std::vector<Category> sorted = authored;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Category& a, const Category& b) { return a.sortingIndex < b.sortingIndex; });
  std::vector<Category> hydrated;
  hydrated.reserve(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    hydrated.push_back(HydrateCategory(sorted[i], static_cast<int>(i), defaultWinReward, directoryState));
  }
  return hydrated;
}

std::vector<Category> CategoryState::GetCategoriesWithLockingState(std::vector<Category> categories, bool shouldLock,
                                                                   int unlockedAtStart, int mustBeAvailableAtLeast) {
  if (!shouldLock) {
    for (Category& category : categories) category.isUnlocked = true;
    return categories;
  }
  int available = 0;
  int locked = 0;
  for (Category& category : categories) {
    category.isUnlocked = category.sortingIndex <= unlockedAtStart || !category.savedData.isNewRecord;
    if (category.isUnlocked && !category.isComplete) ++available;
    if (!category.isUnlocked) ++locked;
  }
  if (available >= mustBeAvailableAtLeast || locked == 0) return categories;
  // The return above guarantees a value over 0, which the stop at exactly 0 relies on. Take five
  // categories, two unlocked at the start, three required, the first complete and no other played:
  // available is 1, so two more open, the third and fourth.
  int toUnlock = mustBeAvailableAtLeast - available;
  for (Category& category : categories) {
    if (toUnlock == 0) break;
    if (category.isUnlocked) continue;
    category.isUnlocked = true;
    --toUnlock;
  }
  return categories;
}

CategoryStateResult CategoryState::Compute(const LocalizationData& content, const GameSettings& settings,
                                           const DirectoryStateSource& directoryState,
                                           const Category& currentCategory) {
  const std::vector<Category> hydrated =
      HydrateCategories(content.tasksData, settings.defaultWinReward, directoryState);
  CategoryStateResult result;

  if (!settings.enableSubcategories) {
    result.categories = GetCategoriesWithLockingState(hydrated, settings.enableLevelLocking, settings.unlockedAtStart,
                                                      settings.mustBeAvailableAtLeast);
  } else {
    std::vector<SubCategory> authored = content.subCategories;
    std::stable_sort(authored.begin(), authored.end(),
                     [](const SubCategory& a, const SubCategory& b) { return a.sortingIndex < b.sortingIndex; });
    std::vector<SubCategory> subCategories;
    subCategories.reserve(authored.size());
    for (size_t k = 0; k < authored.size(); ++k) {
      subCategories.push_back(HydrateSubCategory(authored[k], static_cast<int>(k), hydrated, settings));
    }
    if (settings.enableSubcategoryLocking) {
      LockSubCategories(subCategories, settings.unlockedSubCategoriesAtStart,
                        settings.subCategoriesMustBeAvailableAtLeast);
    }
    // The flat list is gathered before the sort below, so it follows the subcategories' numbers,
    // whereas result.subCategories puts the unlocked ones first.
    for (const SubCategory& subCategory : subCategories) {
      const std::vector<Category>& members = subCategory.Categories();
      result.categories.insert(result.categories.end(), members.begin(), members.end());
    }
    std::stable_sort(subCategories.begin(), subCategories.end(),
                     [](const SubCategory& a, const SubCategory& b) { return a.isUnlocked && !b.isUnlocked; });
    result.subCategories = std::move(subCategories);
  }

  result.currentCategory = RefreshedCurrentCategory(currentCategory, result.categories);
  return result;
}

}  // namespace game
