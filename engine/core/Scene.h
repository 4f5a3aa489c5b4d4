#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A loaded scene: its root objects hang under a hidden holder object, so every tree operation
// treats roots like any other children.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int buildIndex() const { return buildIndex_; }
  Object& holder() { return *holder_; }
  const Object& holder() const { return *holder_; }
  std::vector<Object*> rootObjects() const;
  Object* FindRoot(const std::string& name, int index = 0) const;

 private:
  std::string name_;
  int buildIndex_;
  std::unique_ptr<Object> holder_;
};

}  // namespace engine
