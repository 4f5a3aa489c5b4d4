#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/content/GameMode.h"
#include "game/level/Hint.h"
#include "game/save/LevelInfo.h"

namespace game {

class LevelFrontendController;

// A picture mode sits, disabled, on the level picture. The level screen enables the one that plays
// the level's mode and starts it with the category's saved progress.
class PictureMode : public engine::Component {
 public:
  virtual GameMode Mode() const = 0;
  virtual void OnStart(const LevelInfo& data) = 0;

  // With bets, the picture stays as it is until the stake is placed and the answers are out.
  static bool WaitsForBet();

 protected:
  // The level screen's game action shows the price of `hint`.
  static void ShowActionPrice(LevelFrontendController& screen, Hint hint);
  // The level screen's game action runs only `onPress` from now on and shows the price of `hint`.
  static void TakeGameAction(LevelFrontendController& screen, Hint hint, std::function<void()> onPress);
};

}  // namespace game
