#pragma once

#include <vector>

#include "game/core/JsonForm.h"
#include "game/save/DailyPuzzleRecord.h"
#include "game/save/LevelInfo.h"

namespace game {

// The whole save file.
struct DataToSave {
  int coinsCount = 0;
  bool ads = false;  // adverts allowed
  // At most one record per category, the most recently stored last.
  std::vector<LevelInfo> levelsInfo;
  // The daily puzzle's streak and level; apart from the categories' records, which it never changes.
  DailyPuzzleRecord daily;

  DataToSave() = default;
  // A new save: the given coins, adverts allowed, no progress.
  explicit DataToSave(int coins) : coinsCount(coins), ads(true) {}

  // Whether this save covers the other one: it holds every category of the other, each at least as far.
  // Coins and the adverts flag do not count.
  bool Equals(const DataToSave& other) const;
};

template <>
struct JsonForm<DataToSave> {
  static constexpr auto members = std::make_tuple(Member("coinsCount", &DataToSave::coinsCount),
                                                  Member("ads", &DataToSave::ads),
                                                  Member("levelsInfo", &DataToSave::levelsInfo),
                                                  Member("daily", &DataToSave::daily));
};

}  // namespace game
