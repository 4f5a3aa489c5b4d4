/*
 * Adds the advertising and win-screen component classes to the engine's ComponentRegistry, one
 * Register call per class. A new component in this group needs its own call here, or this function
 * leaves it out of the registry.
 */
#include "game/ads/RegisterAdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdsController.h"
#include "game/ads/DailyWinLine.h"
#include "game/ads/MultiplyCoinsButton.h"
#include "game/ads/RewardedAdButton.h"
#include "game/ads/SimpleWinPopup.h"
#include "game/ads/WinPopup.h"

namespace game {

void RegisterAdsComponents() {
  engine::ComponentRegistry::Register<AdsController>();
  engine::ComponentRegistry::Register<WinPopup>();
  engine::ComponentRegistry::Register<SimpleWinPopup>();
  engine::ComponentRegistry::Register<MultiplyCoinsButton>();
  engine::ComponentRegistry::Register<RewardedAdButton>();
  engine::ComponentRegistry::Register<DailyWinLine>();
}

}  // namespace game
