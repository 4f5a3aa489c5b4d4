#pragma once

#include "engine/core/Component.h"

namespace game {

// Lets a desktop player type the answer: a letter key places the first available board letter that
// matches it (in any letter case, accents as on the board), Backspace deletes the last letter.
class LevelKeyboardInput : public engine::Component {
  ENGINE_COMPONENT("LevelKeyboardInput")

 protected:
  void Update() override;
};

}  // namespace game
