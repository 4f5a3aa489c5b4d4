#pragma once

#include <string>

#include "game/core/JsonForm.h"

namespace game {

// One configured product, shown by the coins offer.
struct InAppProduct {
  std::string productId;
  int coinsReward = 0;
  std::string buttonDescription;
  std::string localPrice;
  std::string icon;  // asset path in the built-in tree, without extension
};

template <>
struct JsonForm<InAppProduct> {
  static constexpr auto members = std::make_tuple(
      Member("productId", &InAppProduct::productId), Member("coinsReward", &InAppProduct::coinsReward),
      Member("buttonDescription", &InAppProduct::buttonDescription), Member("localPrice", &InAppProduct::localPrice),
      Member("icon", &InAppProduct::icon));
};

}  // namespace game
