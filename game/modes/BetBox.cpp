/*
 * Writes the configured bet amounts onto the panel's labels when it awakes.
 */
#include "game/modes/BetBox.h"

#include <iterator>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace game {

void BetBox::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.BindList(fields, "buttons", buttons);
  context.Bind(fields, "betBut", betBut);
}

void BetBox::Awake() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) return;
  const int values[] = {controller->FirstBet(), controller->SecondBet(), controller->ThirdBet(), controller->FourthBet()};
  // Labels and values pair up by position and the shorter list ends the loop: with three labels
  // the fourth bet is not shown, and a fifth label would keep its own text.
  for (size_t i = 0; i < buttons.size() && i < std::size(values); ++i) {
    if (buttons[i]) buttons[i]->SetText(std::to_string(values[i]));
  }
}

}  // namespace game
