/*
 * Opens a popup template named in the component's fields. Start hooks Open to the button on the
 * same object, and a press plays the sound and hands the template and frame colour to the shared
 * popup controller.
 */
#include "game/menus/MoreGamesButton.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "game/popups/GenericPopupController.h"
#include "game/services/SoundsController.h"

namespace game {

void MoreGamesButton::Deserialize(const engine::Json& fields, engine::TemplateContext&) {
  // The current member values serve as fallbacks, so an absent field keeps its default.
  popupPrefab = engine::fields::String(fields, "popupPrefab", popupPrefab);
  color = static_cast<ThemeColorEnum>(engine::fields::Int(fields, "color", static_cast<int>(color)));
}

void MoreGamesButton::Start() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick().AddListener([this] { Open(); });
}

void MoreGamesButton::Open() const {
  SoundsController::PlayShared("blup");
  if (GenericPopupController* popups = GenericPopupController::Shared()) popups->OpenTemplate(popupPrefab, color);
}

}  // namespace game
