#pragma once

namespace game {

// The level screen's components, with the in-game menu and its widgets.
void RegisterLevelComponents();

}  // namespace game
