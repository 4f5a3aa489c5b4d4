#pragma once

#include "engine/core/Component.h"

namespace game {

// The line a win screen shows after the daily puzzle: "Daily puzzle · Day 3 in a row". After any
// other level it hides itself. It sits on a text label.
class DailyWinLine : public engine::Component {
  ENGINE_COMPONENT("DailyWinLine")

 protected:
  void Start() override;
};

}  // namespace game
