#pragma once

#include <string>

#include "game/content/ICategory.h"

namespace game {

class GameController;

// What a locked card says opens it, in the current language: the one category or topic to finish
// and its levels left, or how many more must be finished. "" for a card that is not locked.
std::string LockedCardText(const ICategory& node, const GameController& controller);

}  // namespace game
