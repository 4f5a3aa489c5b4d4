#pragma once

#include "game/resources/ResourcesManager.h"

namespace game {

// Reads the built-in resource tree. A missing or mistyped asset becomes an empty payload entry;
// the asynchronous load then ends with nothing so the loading step reports the failure.
class LocalResourcesManager : public ResourcesManager {
 public:
  void LoadSync(ResourceBase& resource) override;
  engine::Task LoadAsync(std::shared_ptr<ResourceBase> resource) override;
};

}  // namespace game
