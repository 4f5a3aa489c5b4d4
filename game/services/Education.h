#pragma once

#include "engine/core/Component.h"
#include "game/content/LocalizationItemType.h"

namespace game {

// The first-time arrows of the level screen: points at a control with a short text, once per tutorial.
class Education : public engine::Component {
  ENGINE_COMPONENT("Education")

 public:
  // Shows the tutorial `type` at `target` unless it was shown before or another one is under way.
  void Try(LocalizationItemType type, engine::Object* target);
};

}  // namespace game
