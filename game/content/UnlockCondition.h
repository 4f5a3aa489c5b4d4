#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/content/Category.h"
#include "game/content/SubCategory.h"

namespace game {

// What opens a locked card under the locking rule. Unfinished open cards are topped up to the
// setting's minimum from the locked ones in order, so each finished sibling brings the locked card
// one step nearer whichever sibling it is.
struct UnlockCondition {
  // Siblings still to be finished (open ones, or ones that open on the way).
  int finishCount = 0;
  // When one finish is enough and only one sibling is open and unfinished: its name and the
  // levels it has left. Empty otherwise.
  std::string onlyName;
  int levelsLeft = 0;
};

// `siblings` are the cards `locked` is locked among (its topic's categories, or every category
// without topics), with the locking state of the same computation. None for an unlocked card or
// one that is not among the siblings.
std::optional<UnlockCondition> UnlockConditionOf(const Category& locked, const std::vector<Category>& siblings,
                                                 int mustBeAvailableAtLeast);
// The same for a topic among the topics.
std::optional<UnlockCondition> UnlockConditionOf(const SubCategory& locked, const std::vector<SubCategory>& siblings,
                                                 int mustBeAvailableAtLeast);

}  // namespace game
