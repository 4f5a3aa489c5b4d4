#include "game/popups/GdprAdsPopup.h"

#include "engine/platform/Preferences.h"
#include "game/ads/AdsController.h"
#include "game/core/GameController.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/PopupButtons.h"
#include "game/services/ThemeColors.h"

namespace game {
namespace {
void Recolor(const engine::Ref<engine::ui::Button>& button, ThemeColorEnum key) {
  if (auto* color = button ? button->GetComponent<SpriteColor>() : nullptr) color->ChangeColor(key);
}

// The advertising controller stores the choice and tells the network. Before it exists (or when
// no network is on) the choice is still kept where the next boot reads it: the preference "gdpr"
// and the setting the network is configured from.
void StoreNonPersonalizedAds(bool value) {
  GameController* controller = GameController::Instance();
  if (controller && controller->ads) {
    controller->ads->SetNPA(value);
    return;
  }
  engine::Preferences::SetInt("gdpr", value ? 1 : 0);
  if (controller && controller->IsSettingsReady()) controller->SetNonpersonalizedAds(value);
}
}  // namespace

void GdprAdsPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "yes", yes);
  context.Bind(fields, "no", no);
  closeOnClick = engine::fields::Bool(fields, "closeOnClick", closeOnClick);
}

void GdprAdsPopup::OnOpen() {
  const GameController* controller = GameController::Instance();
  const bool nonPersonalized = controller && controller->IsSettingsReady() && controller->NonpersonalizedAds();
  Recolor(nonPersonalized ? no : yes, ThemeColorEnum::Secondary);
  OnClick(yes, [this] { Choose(false); });
  OnClick(no, [this] { Choose(true); });
}

void GdprAdsPopup::Choose(bool nonPersonalized) {
  StoreNonPersonalizedAds(nonPersonalized);
  Recolor(nonPersonalized ? no : yes, ThemeColorEnum::Secondary);
  Recolor(nonPersonalized ? yes : no, ThemeColorEnum::Primary);
  GenericPopupController* popups = GenericPopupController::Shared();
  if (!popups) return;
  if (closeOnClick) {
    popups->Close();
  } else {
    popups->OpenPreviousPage();
  }
}

}  // namespace game
