#include "game/ads/RegisterAdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/SimpleWinPopup.h"
#include "game/ads/WinPopup.h"

namespace game {

void RegisterAdsComponents() {
  engine::ComponentRegistry::Register<WinPopup>();
  engine::ComponentRegistry::Register<SimpleWinPopup>();
}

}  // namespace game
