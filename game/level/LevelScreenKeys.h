#pragma once

#include "engine/core/Component.h"

namespace game {

// The level screen's part of the keyboard, beside its LevelFrontendController and KeyScope.
// Escape opens the in-game menu, as the menu button does, except while the crosshair is out (the
// key takes the aim away), while a tutorial arrow is on show and once the level is solved.
// The screen's scope steps back while a screen of the level's own is in front of it, because some
// of the level is drawn over those: the coin counter over the win screen, a tutorial arrow over
// the hints panel.
class LevelScreenKeys : public engine::Component {
  ENGINE_COMPONENT("LevelScreenKeys")

 protected:
  void Update() override;
  void LateUpdate() override;
};

}  // namespace game
