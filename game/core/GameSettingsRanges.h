#pragma once

#include "game/core/GameSettings.h"

namespace game {

// Holds the loaded settings to the ranges the settings editor allows, so a hand-edited file cannot
// give the board a hundred million letters or the modes a grid they cannot draw. Each value moved
// into its range is logged as a warning with the member's name, its value and the value used.
void ClampToEditorRanges(GameSettings& settings);

}  // namespace game
