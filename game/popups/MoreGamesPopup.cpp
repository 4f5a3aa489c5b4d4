/*
 * Builds the list of other games when the page opens. Awake hides the template's own row, and
 * OnOpen then uses that row as the anchor beside which InstantiateRow places one new row per game.
 * Each row is filled by looking up child paths, and a path that is not found is skipped, so a
 * changed template loses a detail and not the row.
 */
#include "game/popups/MoreGamesPopup.h"

#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/popups/PopupRows.h"
#include "game/services/StoreAddress.h"

namespace game {
namespace {
template <class T>
T* At(engine::Object& row, const char* path) {
  engine::Object* found = row.Find(path);
  return found ? found->GetComponent<T>() : nullptr;
}
}  // namespace

void MoreGamesPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "button", button);
  rowTemplate = engine::fields::String(fields, "rowTemplate", rowTemplate);
}

void MoreGamesPopup::Awake() {
  if (button) button->SetActive(false);
}

void MoreGamesPopup::OnOpen() {
  const GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) return;
  for (const AnotherPublisherGame& game : controller->MoreGamesItems()) {
    if (IsPlaceholderAddress(game.gameLink)) continue;  // no row that leads to a placeholder page
    engine::Object* row = InstantiateRow(rowTemplate, button.Get());
    // A null row means the template or the hidden row is missing, which would be the same for the
    // games that follow, so the loop ends.
    if (!row) return;
    if (auto* icon = At<engine::ui::Image>(*row, "row/iconBack/icon")) icon->SetSpritePath(game.gamePicture);
    if (auto* name = At<engine::ui::Text>(*row, "row/nameBack/name")) name->SetText(game.gameName);
    if (game.gameDescription.empty()) {
      if (engine::Object* description = row->Find("descBack")) description->SetActive(false);
    } else if (auto* description = At<engine::ui::Text>(*row, "descBack/desc")) {
      description->SetText(game.gameDescription);
    }
    if (auto* click = row->GetComponent<engine::ui::Button>()) {
      // The click comes long after this loop, so the listener owns a copy of the address and does
      // not refer to the list entry.
      const std::string link = game.gameLink;
      click->onClick().AddListener([link] { engine::platform::OpenUrl(link); });
    }
  }
}

}  // namespace game
