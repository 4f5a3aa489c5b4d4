#pragma once

#include <string>
#include <vector>

#include "game/content/GameMode.h"

namespace game {

// Anything a resource descriptor can be bound to: descriptors build asset locations from these.
class IResource {
 public:
  virtual ~IResource() = default;

  // The folder names above the object, from the root outwards.
  virtual std::vector<std::string> Parents() const = 0;
  virtual std::string Name() const = 0;
  virtual GameMode GameType() const = 0;

 protected:
  IResource() = default;
  IResource(const IResource&) = default;
  IResource(IResource&&) = default;
  IResource& operator=(const IResource&) = default;
  IResource& operator=(IResource&&) = default;
};

}  // namespace game
