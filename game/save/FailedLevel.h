#pragma once

#include "game/core/JsonForm.h"

namespace game {

// A level of the answer-variants mode that ended without a reward.
struct FailedLevel {
  int orderNumber = 0;  // the level's number
  int coins = 0;  // its payout: 0 or negative

  FailedLevel() = default;
  FailedLevel(int orderNumber, int coins) : orderNumber(orderNumber), coins(coins) {}
};

template <>
struct JsonForm<FailedLevel> {
  static constexpr auto members =
      std::make_tuple(Member("orderNumber", &FailedLevel::orderNumber), Member("coins", &FailedLevel::coins));
};

}  // namespace game
