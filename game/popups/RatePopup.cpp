/*
 * Wires the three answers of the rating question when the page opens. Each one ends by closing the
 * shared popup, but only refusing and rating first store the "rate" preference.
 */
#include "game/popups/RatePopup.h"

#include "engine/platform/Browser.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameController.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/PopupButtons.h"

namespace game {

void RatePopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "later", later);
  context.Bind(fields, "never", never);
  context.Bind(fields, "rate", rate);
}

void RatePopup::OnOpen() {
  OnClick(later, [] { GenericPopupController::CloseShared(); });
  OnClick(never, [] {
    engine::Preferences::SetInt("rate", 1);
    GenericPopupController::CloseShared();
  });
  OnClick(rate, [this] { RateApp(); });
}

void RatePopup::RateApp() {
  // The answer is stored when the store page is opened; whether the player really rates there is
  // not known here.
  engine::Preferences::SetInt("rate", 1);
  engine::platform::OpenUrl(GameController::AppUrl());
  GenericPopupController::CloseShared();
}

}  // namespace game
