/*
 * Shows the other copy of the progress held in the controller's savedProgress and lets the player
 * decide. Yes hands over to SaveFromGP, while no just closes the popup and leaves both copies
 * alone.
 */
#include "game/popups/SavedProgressPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/popups/GenericPopupController.h"

namespace game {

void SavedProgressPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "coins", coins);
  context.Bind(fields, "info", info);
  context.Bind(fields, "yes", yes);
  context.Bind(fields, "no", no);
}

void SavedProgressPopup::OnOpen() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  const DataToSave& other = controller->savedProgress;
  if (coins) coins->SetText(std::to_string(other.coinsCount));
  if (info) {
    std::string text = info->text();
    // Lines are added after the text the template already carries, so a heading there is kept. An
    // entry "animals" at level 3 adds "animals 3" and a line break.
    for (const auto& entry : other.levelsInfo) text += entry.directoryName + " " + std::to_string(entry.currentLevel) + "\n";
    info->SetText(text);
  }
  if (no) no->onClick().AddListener([] {
    if (GameController* game = GameController::Instance(); game && game->popup()) game->popup()->Close();
  });
  if (yes) yes->onClick().AddListener([] {
    if (GameController* game = GameController::Instance()) game->SaveFromGP();
  });
}

}  // namespace game
