/*
 * Builds and summarises a category from its list of levels, and fills newer fields from their
 * older names after loading.
 */
#include "game/content/Category.h"

namespace game {

Category::Category(const std::string& name, int levelCount, int index)
    : name(name), folderName(name), localizedName(name), sortingIndex(index) {
  for (int levelIndex = 1; levelIndex <= levelCount; ++levelIndex) Levels.emplace_back(levelIndex);
}

bool Category::HasNoImage() const {
  if (forceNoImage) return true;
  for (const Level& level : Levels) {
    if (!level.noImage) return false;
  }
  // A category without levels ends here too and counts as having no image.
  return true;
}

int Category::CompletedLength() const {
  int completed = 0;
  for (const Level& level : Levels) {
    if (level.isComplete) ++completed;
  }
  return completed;
}

void Category::AfterLoad() {
  // An index of 0 counts as not set, so a newer value wins over orderNumber.
  if (orderNumber != 0 && sortingIndex == 0) sortingIndex = orderNumber;
  if (!name.empty() && folderName.empty()) folderName = name;
}

}  // namespace game
