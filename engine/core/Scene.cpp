/*
 * Creates the hidden holder that a scene's root objects hang under, and looks roots up among its
 * direct children.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), holder_(std::make_unique<Object>("")) {
  holder_->scene_ = this;
  holder_->isSceneHolder_ = true;
}

Scene::~Scene() = default;

std::vector<Object*> Scene::rootObjects() const {
  std::vector<Object*> roots;
  for (const auto& child : holder_->children()) roots.push_back(child.get());
  return roots;
}

// The index counts only roots with this name: FindRoot("A", 1) gives the second "A", or null.
Object* Scene::FindRoot(const std::string& name, int index) const {
  for (const auto& child : holder_->children()) {
    if (child->name() == name && index-- == 0) return child.get();
  }
  return nullptr;
}

}  // namespace engine
