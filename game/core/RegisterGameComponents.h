#pragma once

namespace game {

// Registers every component the game's scenes and templates name.
void RegisterGameComponents();

}  // namespace game
