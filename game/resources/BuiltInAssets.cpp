/*
 * Loads built-in assets either at once or through a request that is polled. Both ways split by
 * type, sprites as pictures and everything else as JSON, and both end in ToAsset, so they give the
 * same kind of result.
 */
#include "game/resources/BuiltInAssets.h"

#include "engine/assets/Resources.h"
#include "engine/gfx/Sprite.h"
#include "game/resources/AssetRecords.h"

namespace game {
namespace {

// Exactly one of the two inner requests is set, chosen by the type in the constructor and never
// changed. isDone relies on this when it falls back to json_ without a check.
class Request : public BuiltInAssetRequest {
 public:
  Request(AssetType type, std::string assetPath, bool whileUsed) : type_(type), assetPath_(std::move(assetPath)) {
    if (type_ == AssetType::Sprite) {
      sprite_ = whileUsed ? engine::Resources::LoadWhileUsedAsync(assetPath_)
                          : engine::Resources::LoadAsync<engine::gfx::Sprite>(assetPath_);
    } else {
      json_ = engine::Resources::LoadAsync<engine::Json>(assetPath_);
    }
  }
  bool isDone() const override { return sprite_ ? sprite_->isDone() : json_->isDone(); }
  std::any asset() const override {
    if (!isDone()) return {};
    // The conversion runs on each call: asking twice for a JSON asset parses it twice and gives
    // two separate records, so a caller should keep the first result.
    return ToAsset(type_, assetPath_, json_ ? json_->asset() : nullptr, sprite_ ? sprite_->asset() : nullptr);
  }

 private:
  AssetType type_;
  std::string assetPath_;
  std::shared_ptr<engine::ResourceRequest<engine::gfx::Sprite>> sprite_;
  std::shared_ptr<engine::ResourceRequest<engine::Json>> json_;
};

}  // namespace

std::any LoadBuiltInAsset(const std::string& assetPath, AssetType type, bool whileUsed) {
  if (type == AssetType::Sprite) {
    auto sprite = whileUsed ? engine::Resources::LoadWhileUsed(assetPath) : engine::Resources::Load<engine::gfx::Sprite>(assetPath);
    return ToAsset(type, assetPath, nullptr, sprite);
  }
  return ToAsset(type, assetPath, engine::Resources::Load<engine::Json>(assetPath), nullptr);
}

std::shared_ptr<BuiltInAssetRequest> LoadBuiltInAssetAsync(const std::string& assetPath, AssetType type,
                                                           bool whileUsed) {
  return std::make_shared<Request>(type, assetPath, whileUsed);
}

}  // namespace game
