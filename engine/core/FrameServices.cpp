#include "engine/core/FrameServices.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct Service {
  FrameServices::Id id;
  std::string name;
  // Shared so a service that removes itself while it runs keeps its own code alive until it returns.
  std::shared_ptr<std::function<void()>> poll;
};

struct Registry {
  std::vector<Service> services;
  FrameServices::Id nextId = 1;
};

// Never destroyed: a service's owner may remove it while static objects go away at exit.
Registry& Services() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

FrameServices::Id FrameServices::Add(std::string name, std::function<void()> poll) {
  Registry& registry = Services();
  const Id id = registry.nextId++;
  registry.services.push_back({id, std::move(name), std::make_shared<std::function<void()>>(std::move(poll))});
  return id;
}

void FrameServices::Remove(Id id) {
  auto& services = Services().services;
  services.erase(std::remove_if(services.begin(), services.end(), [id](const Service& s) { return s.id == id; }),
                 services.end());
}

void FrameServices::PollAll() {
  std::vector<Id> due;
  for (const Service& service : Services().services) due.push_back(service.id);
  for (Id id : due) {
    const auto& services = Services().services;
    auto found = std::find_if(services.begin(), services.end(), [id](const Service& s) { return s.id == id; });
    if (found == services.end()) continue;
    const std::shared_ptr<std::function<void()>> poll = found->poll;
    if (*poll) (*poll)();
  }
}

std::vector<std::string> FrameServices::Names() {
  std::vector<std::string> names;
  for (const Service& service : Services().services) names.push_back(service.name);
  return names;
}

}  // namespace engine
