#include "game/modes/BetBox.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace game {

void BetBox::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  // References resolve once the whole scene exists, so each one binds straight into its slot.
  if (fields.contains("buttons") && fields["buttons"].is_array()) {
    for (size_t i = 0; i < fields["buttons"].size() && i < buttons.size(); ++i) {
      engine::Json single = engine::Json::object();
      single["item"] = fields["buttons"][i];
      context.Bind(single, "item", buttons[i]);
    }
  }
  context.Bind(fields, "betBut", betBut);
}

void BetBox::Awake() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) return;
  const int values[] = {controller->FirstBet(), controller->SecondBet(), controller->ThirdBet(), controller->FourthBet()};
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->SetText(std::to_string(values[i]));
  }
}

}  // namespace game
