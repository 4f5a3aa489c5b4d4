#pragma once

#include "engine/core/Component.h"

namespace game {

// Gives a small button a larger invisible touch zone centred on it. Touches on the zone reach the
// button because pointer events go to the nearest handler up the tree.
class EncreaseTapArea : public engine::Component {
  ENGINE_COMPONENT("EncreaseTapArea")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  float width = 0;
  float height = 0;

 protected:
  void Awake() override;
};

}  // namespace game
