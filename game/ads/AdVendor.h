#pragma once

namespace game {

// The advertising network used for the current level.
enum class AdVendor { UnityAds = 0, Admob = 1 };

}  // namespace game
