#include "game/resources/LocalResourcesManager.h"

#include "game/resources/BuiltInAssets.h"

namespace game {

void LocalResourcesManager::LoadSync(ResourceBase& resource) {
  const std::string folder = resource.Folder();
  for (const auto& name : resource.names) {
    resource.AppendPayload(LoadBuiltInAsset(folder + "/" + name, resource.unityObjectType()));
  }
}

engine::Task LocalResourcesManager::LoadAsync(std::shared_ptr<ResourceBase> resource) {
  const std::string folder = resource->Folder();
  for (const auto& name : resource->names) {
    auto request = LoadBuiltInAssetAsync(folder + "/" + name, resource->unityObjectType());
    while (!request->isDone()) co_yield nullptr;
    resource->AppendPayload(request->asset());
  }
  if (resource->HasEmptyEntry()) {
    co_yield nullptr;
  } else {
    co_yield resource;
  }
}

}  // namespace game
