#pragma once

#include <any>
#include <memory>
#include <string>

#include "game/resources/Resource.h"

namespace game {

// Loads one asset of the built-in resource tree as the game's record or sprite type: a
// std::shared_ptr of it, or an empty value when it is missing or cannot be read. A picture loaded
// `whileUsed` stays cached only while something holds it.
std::any LoadBuiltInAsset(const std::string& assetPath, AssetType type, bool whileUsed = false);

// An asynchronous load of one asset; done on a later frame.
class BuiltInAssetRequest {
 public:
  virtual ~BuiltInAssetRequest() = default;
  virtual bool isDone() const = 0;
  virtual std::any asset() const = 0;
};
std::shared_ptr<BuiltInAssetRequest> LoadBuiltInAssetAsync(const std::string& assetPath, AssetType type,
                                                           bool whileUsed = false);

}  // namespace game
