/*
 * Converts loaded data into the typed asset that an AssetType asks for. ToAsset picks the record
 * type, and ReadRecord checks the document's shape and required members before JsonCodec fills a
 * new record. Failures end in an empty std::any, not in an exception from the codec reaching the
 * caller.
 */
#include "game/resources/AssetRecords.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/content/LocalizationData.h"
#include "game/core/GameSettings.h"
#include "game/core/JsonForm.h"
#include "game/core/LoadingSettings.h"

namespace game {
namespace {

// Members a content file cannot do without: a file missing one is broken, not empty.
bool HasRequiredMembers(const Json& json, AssetType type, const std::string& assetPath) {
  if (type != AssetType::LocalizationData) return true;
  for (const char* member : {"tasksData", "gameItems", "randomLetters"}) {
    if (!json.contains(member)) {
      engine::log::Error(assetPath + ": missing member \"" + member + "\"");
      return false;
    }
  }
  return true;
}

template <class T>
std::any ReadRecord(const std::shared_ptr<engine::Json>& json, const std::string& assetPath, AssetType type) {
  // No document at all gives an empty result without a log line here; the messages below are for
  // documents that were read but are unusable.
  if (!json) return {};
  if (!json->is_object()) {
    engine::log::Error(assetPath + ": the record must be a JSON object");
    return {};
  }
  if (!HasRequiredMembers(*json, type, assetPath)) return {};
  try {
    auto record = std::make_shared<T>();
    JsonCodec::Read(*json, *record);
    // The std::any holds a std::shared_ptr<T>, so a reader must cast to exactly that type and not
    // to T.
    return record;
  } catch (const std::exception& error) {
    engine::log::Error(assetPath + ": " + error.what());
    return {};
  }
}

}  // namespace

std::any ToAsset(AssetType type, const std::string& assetPath, const std::shared_ptr<engine::Json>& json,
                 const std::shared_ptr<engine::gfx::Sprite>& sprite) {
  switch (type) {
    case AssetType::Sprite:
      // A null pointer wrapped in std::any would still count as having a value, so a missing
      // sprite is turned into a truly empty one.
      return sprite ? std::any(sprite) : std::any();
    case AssetType::GameSettings:
      return ReadRecord<GameSettings>(json, assetPath, type);
    case AssetType::LoadingSettings:
      return ReadRecord<LoadingSettings>(json, assetPath, type);
    case AssetType::LocalizationData:
      return ReadRecord<LocalizationData>(json, assetPath, type);
  }
  return {};
}

}  // namespace game
