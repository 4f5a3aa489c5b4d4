#include "game/resources/BuiltInAssets.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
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
  if (!json) return {};
  if (!json->is_object()) {
    engine::log::Error(assetPath + ": the record must be a JSON object");
    return {};
  }
  if (!HasRequiredMembers(*json, type, assetPath)) return {};
  try {
    auto record = std::make_shared<T>();
    JsonCodec::Read(*json, *record);
    return record;
  } catch (const std::exception& error) {
    engine::log::Error(assetPath + ": " + error.what());
    return {};
  }
}

std::any Convert(AssetType type, const std::string& assetPath, const std::shared_ptr<engine::Json>& json,
                 const std::shared_ptr<engine::gfx::Sprite>& sprite) {
  switch (type) {
    case AssetType::Sprite:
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

class Request : public BuiltInAssetRequest {
 public:
  Request(AssetType type, std::string assetPath) : type_(type), assetPath_(std::move(assetPath)) {
    if (type_ == AssetType::Sprite) {
      sprite_ = engine::Resources::LoadAsync<engine::gfx::Sprite>(assetPath_);
    } else {
      json_ = engine::Resources::LoadAsync<engine::Json>(assetPath_);
    }
  }
  bool isDone() const override { return sprite_ ? sprite_->isDone() : json_->isDone(); }
  std::any asset() const override {
    if (!isDone()) return {};
    return Convert(type_, assetPath_, json_ ? json_->asset() : nullptr, sprite_ ? sprite_->asset() : nullptr);
  }

 private:
  AssetType type_;
  std::string assetPath_;
  std::shared_ptr<engine::ResourceRequest<engine::gfx::Sprite>> sprite_;
  std::shared_ptr<engine::ResourceRequest<engine::Json>> json_;
};

}  // namespace

std::any LoadBuiltInAsset(const std::string& assetPath, AssetType type) {
  if (type == AssetType::Sprite) return Convert(type, assetPath, nullptr, engine::Resources::Load<engine::gfx::Sprite>(assetPath));
  return Convert(type, assetPath, engine::Resources::Load<engine::Json>(assetPath), nullptr);
}

std::shared_ptr<BuiltInAssetRequest> LoadBuiltInAssetAsync(const std::string& assetPath, AssetType type) {
  return std::make_shared<Request>(type, assetPath);
}

}  // namespace game
