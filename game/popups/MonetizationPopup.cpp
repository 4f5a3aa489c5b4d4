/*
 * Offers the rewarded advert once settings are ready and either advert network is on; OnOpen only
 * ever switches the button on, so otherwise it stays as the template left it.
 */
#include "game/popups/MonetizationPopup.h"

#include "engine/ui/Button.h"
#include "game/core/GameController.h"

namespace game {

void MonetizationPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "watchAd", watchAd);
  context.Bind(fields, "iapBtn", iapBtn);
}

void MonetizationPopup::OnOpen() {
  const GameController* controller = GameController::Instance();
  if (watchAd && controller && controller->IsSettingsReady() && (controller->UnityAds() || controller->AdMob())) {
    watchAd->gameObject().SetActive(true);
  }
}

}  // namespace game
