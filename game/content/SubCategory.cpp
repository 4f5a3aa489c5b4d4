/*
 * Builds a subcategory from its category names, counts its completed categories and lists them as
 * tree nodes.
 */
#include "game/content/SubCategory.h"

namespace game {

SubCategory::SubCategory(int index, const std::string& name, std::vector<std::string> categoryNames)
    : name(name), localizedTitle(name), subcategories(std::move(categoryNames)), sortingIndex(index) {}

int SubCategory::CompletedLength() const {
  int completed = 0;
  for (const Category& category : categories) {
    if (category.isComplete) ++completed;
  }
  return completed;
}

std::vector<const ICategory*> SubCategory::Children() const {
  std::vector<const ICategory*> children;
  children.reserve(categories.size());
  // The loop variable must stay a reference: the address of a copy would dangle once the loop
  // moves on.
  for (const Category& category : categories) children.push_back(&category);
  return children;
}

}  // namespace game
