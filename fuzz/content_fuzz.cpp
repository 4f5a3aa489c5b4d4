// A content file's bytes (the categories, subcategories, levels and interface texts of a language), read
// as the loader reads it, then turned into the category list the menus show, with subcategories on
// and off.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "game/content/CategoryState.h"
#include "game/content/LocalizationData.h"
#include "game/resources/AssetRecords.h"

namespace {

// Some progress in every category, varying with its name, so hydration and locking see played ones.
game::LevelInfo ContentFuzzProgress(const std::string& folderName) {
  game::LevelInfo info;
  info.directoryName = folderName;
  info.currentLevel = 1 + static_cast<int>(folderName.size() % 5);
  info.isNewRecord = folderName.size() % 2 == 0;
  return info;
}

void ContentFuzzCategories(const game::LocalizationData& content, bool subcategories) {
  game::GameSettings settings;
  settings.enableSubcategories = subcategories;
  game::CategoryStateResult first = game::CategoryState::Compute(content, settings, ContentFuzzProgress, {});
  // The menus compute again with the category they hold; a second pass must take it.
  (void)game::CategoryState::Compute(content, settings, ContentFuzzProgress, first.currentCategory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto json = std::make_shared<game::Json>(game::Json::parse(text, nullptr, false));
  if (json->is_discarded()) json.reset();
  const std::any asset = game::ToAsset(game::AssetType::LocalizationData, "fuzz.json", json, nullptr);
  if (!asset.has_value()) return 0;
  const auto content = std::any_cast<std::shared_ptr<game::LocalizationData>>(asset);
  ContentFuzzCategories(*content, false);
  ContentFuzzCategories(*content, true);
  return 0;
}
