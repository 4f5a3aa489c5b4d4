#include "game/menus/CategorySelector.h"

namespace game {

std::vector<CategorySelector> CategorySelector::childrenSelectors() const {
  std::vector<CategorySelector> children;
  if (!category) return children;
  for (const ICategory* child : category->Children()) {
    // The children live inside the node, so each child keeps the node alive.
    children.emplace_back(std::shared_ptr<const ICategory>(category, child), level + 1);
  }
  return children;
}

}  // namespace game
