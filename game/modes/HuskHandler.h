#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace game {

// Sits on a flake effect of the erasure mode: each time the effect is shown it waits out its
// particles' longest lifetime and goes back to the pool.
class HuskHandler : public engine::Component {
  ENGINE_COMPONENT("HuskHandler")

 protected:
  void OnEnable() override;

 private:
  engine::Task ReturnWhenDone();
};

}  // namespace game
