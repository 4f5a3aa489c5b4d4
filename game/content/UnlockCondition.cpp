#include "game/content/UnlockCondition.h"

#include <algorithm>

namespace game {
namespace {

int LevelsLeft(const Category& category) { return category.Length() - category.CompletedLength(); }

int LevelsLeft(const SubCategory& subCategory) {
  int left = 0;
  for (const Category& category : subCategory.Categories()) left += LevelsLeft(category);
  return left;
}

template <class Node>
bool Same(const Node& a, const Node& b) {
  return a.Name() == b.Name() && a.sortingIndex == b.sortingIndex;
}

// With a open unfinished siblings and the card p-th among the locked ones (by sortingIndex), a
// finish either lowers a or, below the minimum m, opens the next locked ones and lowers p by as
// many: a + p - m falls by one per finish and the card opens when it reaches 0.
template <class Node>
std::optional<UnlockCondition> Condition(const Node& locked, const std::vector<Node>& siblings, int mustBeAvailableAtLeast) {
  if (locked.IsUnlocked()) return std::nullopt;
  if (std::none_of(siblings.begin(), siblings.end(), [&](const Node& node) { return Same(node, locked); })) {
    return std::nullopt;
  }
  int available = 0;
  int lockedPlace = 0;
  const Node* open = nullptr;
  for (const Node& node : siblings) {
    if (node.IsUnlocked() && !node.IsComplete()) {
      ++available;
      open = &node;
    }
    if (!node.IsUnlocked() && node.sortingIndex <= locked.sortingIndex) ++lockedPlace;
  }
  UnlockCondition condition;
  condition.finishCount = std::max(1, available + lockedPlace - mustBeAvailableAtLeast);
  if (condition.finishCount == 1 && available == 1) {
    condition.onlyName = open->LocalizedName();
    condition.levelsLeft = LevelsLeft(*open);
  }
  return condition;
}

}  // namespace

std::optional<UnlockCondition> UnlockConditionOf(const Category& locked, const std::vector<Category>& siblings,
                                                 int mustBeAvailableAtLeast) {
  return Condition(locked, siblings, mustBeAvailableAtLeast);
}

std::optional<UnlockCondition> UnlockConditionOf(const SubCategory& locked, const std::vector<SubCategory>& siblings,
                                                 int mustBeAvailableAtLeast) {
  return Condition(locked, siblings, mustBeAvailableAtLeast);
}

}  // namespace game
