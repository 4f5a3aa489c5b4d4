#pragma once

#include <vector>

#include "game/content/Category.h"
#include "game/content/LocalizationItem.h"
#include "game/content/SubCategory.h"
#include "game/core/JsonForm.h"

namespace game {

// The content of one language. A new record carries the default English interface texts and filler
// letters; content read from a file starts empty instead.
struct LocalizationData {
  std::vector<Category> tasksData;
  std::vector<LocalizationItem> gameItems = DefaultGameItems();  // the first entry of a key counts
  std::vector<SubCategory> subCategories;
  std::vector<char32_t> randomLetters = {U'y', U'b', U'k', U'w', U't', U'r', U'j', U'v',
                                         U'u', U'c', U'q', U'i', U'z', U'x', U'l', U'p'};

  // Content written before subcategories had a name still reads correctly.
  void AfterLoad();

  static std::vector<LocalizationItem> DefaultGameItems();
};

template <>
struct JsonForm<LocalizationData> {
  static constexpr auto members = std::make_tuple(
      Member("tasksData", &LocalizationData::tasksData), Member("gameItems", &LocalizationData::gameItems),
      Member("subCategories", &LocalizationData::subCategories),
      Member("randomLetters", &LocalizationData::randomLetters));

  static LocalizationData Blank() {
    LocalizationData empty;
    empty.gameItems.clear();
    empty.randomLetters.clear();
    return empty;
  }
};

}  // namespace game
