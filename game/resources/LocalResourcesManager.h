#pragma once

#include <memory>
#include <set>
#include <string>

#include "game/resources/ResourcesManager.h"

namespace game {

// Reads the built-in resource tree and never fails: a missing or mistyped asset becomes an empty
// payload entry, and callers that can do without it show their default. An asset that could not be
// loaded is not asked for again, so its warning is logged once.
class LocalResourcesManager : public ResourcesManager {
 public:
  void LoadSync(ResourceBase& resource) override;
  engine::Task LoadAsync(std::shared_ptr<ResourceBase> resource) override;
  bool IsAvailable(const ResourceBase& resource) override;

 private:
  // Shared with running loads, which may outlive the manager across a reload.
  std::shared_ptr<std::set<std::string>> missing_ = std::make_shared<std::set<std::string>>();
};

}  // namespace game
