/*
 * Binds the answer labels from the template's fields; the panel has no behaviour of its own.
 */
#include "game/modes/ChoseAnAnswerBox.h"

#include "engine/ui/Text.h"

namespace game {

void ChoseAnAnswerBox::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.BindList(fields, "buttons", buttons);
}

}  // namespace game
