#pragma once

namespace game {

// How a rewarded advert ended: watched to the end or not, and the coins offered for it.
struct RewardedStatus {
  bool isWatched = false;
  int rewardAmount = 0;
};

}  // namespace game
