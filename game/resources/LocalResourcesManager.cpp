/*
 * Loads assets by name from the built-in tree, at once or over frames, and appends one payload
 * entry per name in the order of `names`. Both kinds of load share a set of paths that gave
 * nothing: they skip what is in it and add to it, and the availability check consults it before
 * looking at the folder.
 */
#include "game/resources/LocalResourcesManager.h"

#include <filesystem>

#include "engine/assets/AssetFolders.h"
#include "game/resources/BuiltInAssets.h"

namespace game {

void LocalResourcesManager::LoadSync(ResourceBase& resource) {
  const std::string folder = resource.Folder();
  for (const auto& name : resource.names) {
    const std::string assetPath = folder + "/" + name;
    if (missing_->count(assetPath) != 0) {
      // The empty entry keeps payload indexes in step with `names`.
      resource.AppendPayload({});
      continue;
    }
    const std::any asset = LoadBuiltInAsset(assetPath, resource.unityObjectType(), resource.cachedWhileUsed());
    if (!asset.has_value()) missing_->insert(assetPath);
    resource.AppendPayload(asset);
  }
}

bool LocalResourcesManager::IsAvailable(const ResourceBase& resource) {
  const std::string folder = resource.Folder();
  if (!engine::assets::IsContainedPath(folder)) return false;
  for (const auto& name : resource.names) {
    if (missing_->count(folder + "/" + name) != 0) return false;
    bool found = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(engine::assets::ResourcesFolder() / folder, error)) {
      // The stem drops the extension, so "cat.png" answers for "cat"; a folder that cannot be
      // opened iterates as empty.
      found = found || entry.path().stem() == name;
    }
    if (!found) return false;
  }
  return true;
}

engine::Task LocalResourcesManager::LoadAsync(std::shared_ptr<ResourceBase> resource) {
  // From here on the body uses this copy and not `this`, so a suspended load can go on after the
  // manager is gone.
  auto missing = missing_;
  const std::string folder = resource->Folder();
  for (const auto& name : resource->names) {
    const std::string assetPath = folder + "/" + name;
    std::any asset;
    if (missing->count(assetPath) == 0) {
      auto request = LoadBuiltInAssetAsync(assetPath, resource->unityObjectType(), resource->cachedWhileUsed());
      while (!request->isDone()) co_yield nullptr;
      asset = request->asset();
      if (!asset.has_value()) missing->insert(assetPath);
    }
    resource->AppendPayload(asset);
  }
  co_yield resource;
}

}  // namespace game
