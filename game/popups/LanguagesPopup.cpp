/*
 * Builds one row per localization when the page opens, with its name, flag and a check mark on the
 * current language. A click goes to ChangeLanguage, which stores a new language and reloads the
 * game, or just closes the popup if nothing changes.
 */
#include "game/popups/LanguagesPopup.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/PopupRows.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/SoundsController.h"

namespace game {

void LanguagesPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "language", language);
  rowTemplate = engine::fields::String(fields, "rowTemplate", rowTemplate);
}

void LanguagesPopup::Awake() {
  if (language) language->SetActive(false);
}

void LanguagesPopup::OnOpen() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  for (const Localization& localization : controller->Localizations()) {
    engine::Object* row = InstantiateRow(rowTemplate, language.Get());
    // Every row uses the same template, so one failure ends the list instead of trying the rest.
    if (!row) return;
    if (auto* label = row->Find("Text") ? row->Find("Text")->GetComponent<engine::ui::Text>() : nullptr) {
      label->SetText(localization.name);
    }
    if (auto* flag = row->Find("Image") ? row->Find("Image")->GetComponent<engine::ui::Image>() : nullptr) {
      auto sprite = controller->ResourcesManager().Get<LocalizationIconResource>(localization)->GetFirst();
      flag->SetSprite(sprite);
      // A missing flag leaves the name alone on its row rather than a blank block beside it.
      flag->object()->SetActive(sprite != nullptr);
    }
    if (engine::Object* check = row->Find("Check")) {
      check->SetActive(localization.filename == controller->CurrentLocalization.filename);
    }
    if (auto* button = row->GetComponent<engine::ui::Button>()) {
      // The listener outlives this loop, so it holds its own copy of the name rather than a
      // reference into the localization list.
      const std::string filename = localization.filename;
      button->onClick().AddListener([this, filename] {
        SoundsController::PlayShared("blup");
        ChangeLanguage(filename);
      });
    }
  }
}

void LanguagesPopup::ChangeLanguage(const std::string& lang) {
  engine::Preferences::SetInt("lang_chosen", 1);
  GameController* controller = GameController::Instance();
  // The comparison is with the stored preference, not CurrentLocalization. Without a controller
  // the popup closes and the stored language stays as it was.
  if (engine::Preferences::GetString("language") == lang || !controller) {
    GenericPopupController::CloseShared();
    return;
  }
  // Stored before Reload, so the new choice is already in the preferences when the reload begins.
  engine::Preferences::SetString("language", lang);
  controller->ResetHintsOnLanguageChange();
  controller->Reload();
}

// Closing the popup without picking a row also counts as having chosen a language.
void LanguagesPopup::OnClose() { engine::Preferences::SetInt("lang_chosen", 1); }

}  // namespace game
