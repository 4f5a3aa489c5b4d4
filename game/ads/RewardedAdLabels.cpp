/*
 * Builds the countdown and offer texts for the rewarded-advert button.
 */
#include "game/ads/RewardedAdLabels.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Unicode.h"

namespace game {

std::string CountdownLabel(double milliseconds) {
  // Rounded up so that 00:00 appears only when nothing is left: 200 milliseconds give 1 second,
  // while zero and negative values give 0.
  const long long seconds = milliseconds > 0 ? static_cast<long long>(std::ceil(milliseconds / 1000)) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60 % 60, seconds % 60);
  return text;
}

std::string OfferLabel(bool full, const std::string& get, int amount, const std::string& coins) {
  const std::string offer = std::to_string(amount) + " " + engine::unicode::ToLower(coins);
  return full ? get + " " + offer : offer;
}

}  // namespace game
