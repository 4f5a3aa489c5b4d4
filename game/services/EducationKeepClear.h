#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks what a tutorial's text must leave in view: a screen's title, the coins, the letter board,
// the stakes. The text goes where it covers none of them, or as little as the screen allows.
class EducationKeepClear : public engine::Component {
  ENGINE_COMPONENT("EducationKeepClear")
};

}  // namespace game
