#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/content/Category.h"
#include "game/content/LocalizationData.h"
#include "game/content/SubCategory.h"
#include "game/core/GameSettings.h"
#include "game/save/LevelInfo.h"

namespace game {

// The saved progress of a category by folderName (the save store's GetDirectoryState).
using DirectoryStateSource = std::function<LevelInfo(const std::string& folderName)>;

// The category list the player sees, rebuilt from the content of the current language and the save.
struct CategoryStateResult {
  std::vector<Category> categories;
  // Set only when subcategories are enabled; otherwise the previous list stays as it was.
  std::optional<std::vector<SubCategory>> subCategories;
  Category currentCategory;
};

class CategoryState {
 public:
  // Orders, numbers and hydrates the content's categories with their progress, attaches the folder
  // paths of their pictures, locks them by the settings and refreshes `currentCategory` from the result.
  // The content is never modified.
  static CategoryStateResult Compute(const LocalizationData& content, const GameSettings& settings,
                                     const DirectoryStateSource& directoryState, const Category& currentCategory);

  // The categories, in the same order, with isUnlocked set: the first `unlockedAtStart` by sortingIndex
  // and every played one, plus enough locked ones that `mustBeAvailableAtLeast` unfinished ones are open.
  static std::vector<Category> GetCategoriesWithLockingState(std::vector<Category> categories, bool shouldLock,
                                                             int unlockedAtStart, int mustBeAvailableAtLeast);

  // The content's categories sorted by sortingIndex, each with its levels and progress filled in.
  static std::vector<Category> HydrateCategories(const std::vector<Category>& authored, int defaultWinReward,
                                                 const DirectoryStateSource& directoryState);
};

}  // namespace game
