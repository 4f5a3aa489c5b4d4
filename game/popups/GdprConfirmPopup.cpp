/*
 * Locks the shared frame on opening while the preference "confirmed" is not above zero. Confirming
 * unlocks it, then either pushes the advert choice as the next page or closes the frame.
 */
#include "game/popups/GdprConfirmPopup.h"

#include "engine/platform/Browser.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameController.h"
#include "game/popups/GdprAdsPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/PopupButtons.h"
#include "game/services/SoundsController.h"

namespace game {

void GdprConfirmPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "confirm", confirm);
  context.Bind(fields, "more", more);
}

void GdprConfirmPopup::OnOpen() {
  if (GenericPopupController* popups = GenericPopupController::Shared()) {
    popups->SetCanBeClosed(engine::Preferences::GetInt("confirmed", 0) > 0);
  }
  OnClick(confirm, [this] { Confirm(); });
  OnClick(more, [] {
    SoundsController::PlayShared("menus");
    if (GameController* controller = GameController::Instance()) engine::platform::OpenUrl(controller->PolicyLink());
  });
}

void GdprConfirmPopup::Confirm() {
  SoundsController::PlayShared("menus");
  // Stored before the popup lookup, so the answer is kept even when there is no popup controller.
  engine::Preferences::SetInt("confirmed", 1);
  GenericPopupController* popups = GenericPopupController::Shared();
  if (!popups) return;
  // Close() does not reset this flag, so a popup shown later would otherwise ignore the back key.
  popups->SetCanBeClosed(true);
  GameController* controller = GameController::Instance();
  if (controller && controller->AnyAds()) {
    // OpenNextPage has already run OnOpen here; setting closeOnClick afterwards works because it
    // is read only when a choice is clicked.
    if (GdprAdsPopup* choice = popups->OpenNextPage<GdprAdsPopup>()) choice->closeOnClick = true;
  } else {
    popups->Close();
  }
}

}  // namespace game
