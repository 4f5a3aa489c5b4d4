#pragma once

#include <string>
#include <vector>

#include "game/content/GameMode.h"
#include "game/content/ICategory.h"
#include "game/content/Level.h"
#include "game/core/JsonForm.h"
#include "game/save/LevelInfo.h"

namespace game {

// A category of levels. A default-constructed category is the empty category.
// The run-time fields are filled when the category list is built from the content and the save.
class Category : public ICategory {
 public:
  std::string name;  // older name of folderName
  std::string folderName;  // the key: resource folder, save record name, subcategory member name
  std::string localizedName;
  GameMode gameType = GameMode::Default;
  bool useMixedTypes = false;  // each level keeps its own gameType
  int sortingIndex = 0;
  bool forceNoImage = false;
  int orderNumber = 0;  // older name of sortingIndex
  std::vector<Level> Levels;
  LevelInfo savedData;
  bool isUnlocked = false;
  bool isComplete = false;
  Level currentLevel;  // the first unsolved level, or the empty level
  Level previousLevel;  // the last solved level, or the empty level

  Category() = default;
  // A category of `levelCount` new levels numbered from 1.
  Category(const std::string& name, int levelCount, int index);

  std::vector<std::string> Parents() const override { return parents; }
  void SetParents(std::vector<std::string> value) { parents = std::move(value); }
  const std::vector<Level>& LVLs() const { return Levels; }
  void SetLVLs(std::vector<Level> value) { Levels = std::move(value); }
  std::string Name() const override { return folderName; }
  void SetName(std::string value) { folderName = std::move(value); }
  GameMode GameType() const override { return gameType; }
  bool HasNoImage() const;

  int Length() const override { return static_cast<int>(Levels.size()); }
  int CompletedLength() const override;
  std::string LocalizedName() const override { return localizedName; }
  bool IsComplete() const override { return isComplete; }
  bool IsUnlocked() const override { return isUnlocked; }
  std::vector<const ICategory*> Children() const override { return {}; }

  // Content written before folderName and sortingIndex existed still reads correctly.
  void AfterLoad();

 private:
  std::vector<std::string> parents;  // the subcategory above the category, in subcategory mode
};

template <>
struct JsonForm<Category> {
  static constexpr auto members = std::make_tuple(
      Member("name", &Category::name), Member("folderName", &Category::folderName),
      Member("localizedName", &Category::localizedName), Member("gameType", &Category::gameType),
      Member("useMixedTypes", &Category::useMixedTypes), Member("sortingIndex", &Category::sortingIndex),
      Member("forceNoImage", &Category::forceNoImage), Member("orderNumber", &Category::orderNumber),
      Member("Levels", &Category::Levels), Member("savedData", &Category::savedData),
      Member("isUnlocked", &Category::isUnlocked), Member("isComplete", &Category::isComplete),
      Member("currentLevel", &Category::currentLevel), Member("previousLevel", &Category::previousLevel));
};

}  // namespace game
