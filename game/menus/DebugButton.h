#pragma once

#include "engine/core/Component.h"

namespace game {

// The debug reset button, shown only with the setting debugButton. In the main menu it wipes the
// save and the preferences and reloads; in the game screen it restarts the current category.
class DebugButton : public engine::Component {
  ENGINE_COMPONENT("DebugButton")

 public:
  // Binds the button by the scene it lives in: 0 main menu, 1 game screen.
  void Subscribe(int scene);
  void ResetScene();
  void ResetDirectory();
};

}  // namespace game
