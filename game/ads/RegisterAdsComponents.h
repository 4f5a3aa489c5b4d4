#pragma once

namespace game {

void RegisterAdsComponents();

}  // namespace game
