/*
 * Describes a group of categories and how it is read from JSON. The file supplies only the folder
 * names in subcategories; the Category objects arrive later through SetCategories, and Length,
 * CompletedLength and Children work on those, so they report an empty group until then.
 */
#pragma once

#include <string>
#include <vector>

#include "game/content/Category.h"
#include "game/content/ICategory.h"
#include "game/core/JsonForm.h"

namespace game {

// A group of categories, listed by their folderName.
class SubCategory : public ICategory {
 public:
  std::string iconName;  // older name of name
  std::string name;  // the key: its resource folder
  std::string localizedTitle;
  std::vector<std::string> subcategories;  // folderNames of its categories
  int sortingIndex = 0;
  bool isUnlocked = false;
  bool isComplete = false;

  SubCategory() = default;
  SubCategory(int index, const std::string& name, std::vector<std::string> categoryNames);

  const std::vector<Category>& Categories() const { return categories; }
  // Replaces the whole vector, so pointers obtained earlier from Children() are no longer valid.
  void SetCategories(std::vector<Category> value) { categories = std::move(value); }
  std::string Name() const override { return name; }
  void SetName(std::string value) { name = std::move(value); }
  std::vector<std::string> Parents() const override { return {}; }
  GameMode GameType() const override { return GameMode::Default; }

  int Length() const override { return static_cast<int>(categories.size()); }
  int CompletedLength() const override;
  std::string LocalizedName() const override { return localizedTitle; }
  // Returns the stored flag; it is not worked out from CompletedLength() and Length(), so whoever
  // changes the categories must also set isComplete.
  bool IsComplete() const override { return isComplete; }
  bool IsUnlocked() const override { return isUnlocked; }
  std::vector<const ICategory*> Children() const override;

 private:
  std::vector<Category> categories;  // its hydrated categories, filled when the category list is built
};

template <>
struct JsonForm<SubCategory> {
  // The private categories vector has no entry here, so it is neither read nor written with the
  // record.
  static constexpr auto members = std::make_tuple(
      Member("iconName", &SubCategory::iconName), Member("name", &SubCategory::name),
      Member("localizedTitle", &SubCategory::localizedTitle), Member("subcategories", &SubCategory::subcategories),
      Member("sortingIndex", &SubCategory::sortingIndex), Member("isUnlocked", &SubCategory::isUnlocked),
      Member("isComplete", &SubCategory::isComplete));
};

}  // namespace game
