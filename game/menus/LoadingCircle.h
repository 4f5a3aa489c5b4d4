#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A spinner that turns a tenth of a turn every fifth frame.
class LoadingCircle : public engine::Component {
  ENGINE_COMPONENT("LoadingCircle")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  engine::Ref<engine::Object> circle;
  int counter = 0;

 protected:
  void Update() override;
};

}  // namespace game
