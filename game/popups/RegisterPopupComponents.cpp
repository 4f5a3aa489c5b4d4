/*
 * Announces the popup component types to the engine's ComponentRegistry in one call, passing each
 * class as a template argument. The generic controller and container go first, followed by the
 * concrete popups. The function keeps no state of its own and returns nothing, so a caller gets no
 * report from it.
 */
#include "game/popups/RegisterPopupComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/popups/AboutPopup.h"
#include "game/popups/CategoryCompletePopup.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GdprAdsPopup.h"
#include "game/popups/GdprConfirmPopup.h"
#include "game/popups/GenericPopupContainer.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "game/popups/MonetizationPopup.h"
#include "game/popups/MoreGamesPopup.h"
#include "game/popups/PrivacyPopup.h"
#include "game/popups/RatePopup.h"
#include "game/popups/SavedProgressPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/popups/SuggetGPGamesPopup.h"

namespace game {

// A popup class that joins this list needs its header among the includes above, because Register
// is instantiated here with the class itself as its type.
void RegisterPopupComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GenericPopupController>();
  ComponentRegistry::Register<GenericPopupContainer>();
  ComponentRegistry::Register<ErrorPopup>();
  ComponentRegistry::Register<SavedProgressPopup>();
  ComponentRegistry::Register<AboutPopup>();
  ComponentRegistry::Register<GdprAdsPopup>();
  ComponentRegistry::Register<GdprConfirmPopup>();
  ComponentRegistry::Register<LanguagesPopup>();
  ComponentRegistry::Register<MonetizationPopup>();
  ComponentRegistry::Register<MoreGamesPopup>();
  ComponentRegistry::Register<PrivacyPopup>();
  ComponentRegistry::Register<RatePopup>();
  ComponentRegistry::Register<SettingsPopup>();
  ComponentRegistry::Register<SuggetGPGamesPopup>();
  ComponentRegistry::Register<CategoryCompletePopup>();
}

}  // namespace game
