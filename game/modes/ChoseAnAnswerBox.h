#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// The panel of answer buttons of a variant level. Each label's parent is its button, which also
// carries the button's state machine; the screen layout decides how many there are.
class ChoseAnAnswerBox : public engine::Component {
  ENGINE_COMPONENT("ChoseAnAnswerBox")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  std::vector<engine::Ref<engine::ui::Text>> buttons;
};

}  // namespace game
