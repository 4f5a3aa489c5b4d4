/*
 * Fills the engine's component registry in one call. GameController and LoadingManager are
 * registered directly; the other types come from one function per area, so a new component in an
 * area belongs in that area's function.
 */
#include "game/core/RegisterGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameController.h"
#include "game/core/LoadingManager.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/level/RegisterLevelComponents.h"
#include "game/menus/RegisterMenuComponents.h"
#include "game/modes/RegisterModesComponents.h"
#include "game/popups/RegisterPopupComponents.h"
#include "game/services/RegisterServiceComponents.h"

namespace game {

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<GameController>();
  engine::ComponentRegistry::Register<LoadingManager>();
  RegisterLevelComponents();
  RegisterModesComponents();
  RegisterAdsComponents();
  RegisterMenuComponents();
  RegisterPopupComponents();
  RegisterServiceComponents();
}

}  // namespace game
