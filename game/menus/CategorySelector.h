#pragma once

#include <memory>
#include <vector>

#include "game/content/ICategory.h"

namespace game {

// One node of the category tree as the selection shows it: a category or a subcategory and its
// depth (0 at the root). The node is shared, so a selector stays valid while the controller
// rebuilds its category lists.
struct CategorySelector {
  std::shared_ptr<const ICategory> category;
  int level = 0;

  explicit CategorySelector(std::shared_ptr<const ICategory> category, int level = 0)
      : category(std::move(category)), level(level) {}

  // One selector per child of the node, one level deeper; computed on every read.
  std::vector<CategorySelector> childrenSelectors() const;
};

}  // namespace game
