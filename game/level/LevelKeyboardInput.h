#pragma once

#include <deque>

#include "engine/core/Component.h"

namespace game {

class LevelFrontendController;

// Lets a desktop player type the answer: a letter key places the first available board letter that
// matches it (in any letter case, accents as on the board), Backspace deletes the last letter.
// Typing reaches the board only while nothing is in front of it (a popup, the zoom view, a panel);
// what is typed while the board cannot take letters yet waits and is placed in order once it can.
class LevelKeyboardInput : public engine::Component {
  ENGINE_COMPONENT("LevelKeyboardInput")

 public:
  // Whether keys belong to the level screen: nothing (a popup, the zoom view, a panel) lies over its board.
  bool BoardInFront(const LevelFrontendController& screen) const;

 protected:
  void Update() override;

 private:
  void Apply(char32_t key, LevelFrontendController& screen);

  // Typed letters and deletions (kDelete) not applied yet, oldest first.
  std::deque<char32_t> pending;
};

}  // namespace game
