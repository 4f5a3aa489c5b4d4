/*
 * Maintains the object tree: ownership of children and components, moves between parents, path
 * look-ups, and the wake, disable and destroy calls that follow. An object is live when it and all
 * its ancestors are active and the topmost node has a scene. Methods that may change this record
 * the old liveness first, make the change, then let PropagateActivation compare the two and tell
 * the subtree. Changes to the tree's shape also invalidate the cached rectangles, and changes to
 * the component list empty lookups_.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)), rect_(*this) {}

Object::~Object() {
  MarkDead();
  // Clearing in the body ends the components and children while rect_ and the other members still
  // exist; left to member destruction, rect_ would go first.
  lookups_.clear();
  components_.clear();
  children_.clear();
}

// Only the topmost node's scene_ counts, so a detached subtree gives null unless its top carries a
// scene.
Scene* Object::scene() const {
  const Object* node = this;
  while (node->parent_) node = node->parent_;
  return node->scene_;
}

bool Object::activeInHierarchy() const {
  for (const Object* node = this; node; node = node->parent_) {
    if (!node->activeSelf_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes, since PropagateActivation can only work out the new
  // state.
  const bool wasLive = activeInHierarchy() && scene();
  activeSelf_ = active;
  PropagateActivation(wasLive);
}

// Wakes, enables or disables the components of this subtree after its liveness changed.
void Object::PropagateActivation(bool wasLive) {
  const bool live = activeInHierarchy() && scene() != nullptr;
  // Nothing is told when the flag changed under an inactive ancestor or outside a scene, as the
  // object was not live before and is not now.
  if (live == wasLive) return;
  // Snapshot: handlers may add or remove components and children while being told.
  std::vector<Ref<Component>> components;
  for (const auto& c : components_) components.emplace_back(c.get());
  for (const auto& ref : components) {
    Component* component = ref.Get();
    if (!component) continue;
    if (live) {
      component->RunAwake();
      // Checked after RunAwake, so a component that switches itself off while waking is not
      // enabled.
      if (component->enabled_) component->RunEnable();
    } else {
      component->RunDisable();
      component->StopAllCoroutines();
    }
  }
  std::vector<Ref<Object>> kids;
  for (const auto& child : children_) kids.emplace_back(child.get());
  for (const auto& ref : kids) {
    Object* child = ref.Get();
    // A child whose own flag is off was not live before and is not now, so its whole branch is
    // skipped. Any other child shared this object's liveness, which is why the same wasLive is
    // passed down.
    if (child && child->activeSelf_) child->PropagateActivation(wasLive);
  }
}

int Object::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int current = siblingIndex();
  // The index is the final position, counted after the object has been taken out. Moving A to 2 in
  // A, B, C, D leaves B, C, D and then gives B, C, A, D.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == current) return;
  auto self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + index, std::move(self));
  RectTransform::Invalidate();
}

void Object::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

// Looks at ancestors of any depth; an object is not a child of itself.
bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* node = parent_; node; node = node->parent_) {
    if (node == ancestor) return true;
  }
  return false;
}

// Hands ownership to the caller, who must keep the result or the child is destroyed. Gives null
// when `child` is not a direct child.
std::unique_ptr<Object> Object::DetachChild(Object* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      RectTransform::Invalidate();
      return owned;
    }
  }
  return nullptr;
}

void Object::AdoptChild(std::unique_ptr<Object> child, int index) {
  child->parent_ = this;
  // The child now finds its scene through its new ancestors, so a pointer of its own must not
  // linger.
  child->scene_ = nullptr;
  // A negative or too large index appends.
  if (index < 0 || index >= static_cast<int>(children_.size())) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
  RectTransform::Invalidate();
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
  Object* holder = newParent;
  if (!holder) {
    Scene* ownScene = scene();
    if (!ownScene) return;
    holder = &ownScene->holder();
  }
  // Moving under itself or a descendant would cut the branch off into a cycle that owns itself.
  if (holder == parent_ || holder == this || holder->IsChildOf(this)) return;
  if (!parent_) {
    log::Error("SetParent: " + Path() + " has no owner to move from");
    return;
  }
  // Position and liveness both depend on the ancestors, so they are read before the object is
  // detached.
  const Vec2 worldPosition = rect_.position();
  const bool wasLive = activeInHierarchy() && scene();
  auto owned = parent_->DetachChild(this);
  holder->AdoptChild(std::move(owned));
  // Set before activation is propagated, so components that wake see the final position.
  if (keepWorldPosition) rect_.SetPosition(worldPosition);
  // A move between two live parents changes no liveness, so components are neither disabled nor
  // woken again.
  PropagateActivation(wasLive);
}

Object* Object::CreateChild(std::string name) {
  auto child = std::make_unique<Object>(std::move(name));
  Object* raw = child.get();
  AdoptChild(std::move(child));
  return raw;
}

// Inactive children are found too, and an empty path gives this object itself.
Object* Object::Find(std::string_view path) const {
  auto segments = ParseObjectPath(path);
  if (!segments) return nullptr;
  const Object* node = this;
  for (const auto& segment : *segments) {
    const Object* next = nullptr;
    int remaining = segment.index;
    for (const auto& child : node->children_) {
      // The count drops only on a name match. For "B[1]" among B, C, B, the first B lowers it from
      // 1 to 0, C is passed over and the second B is taken.
      if (child->name_ == segment.name && remaining-- == 0) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<Object*>(node);
}

std::string Object::Path() const {
  std::string path;
  for (const Object* node = this; node && node->parent_; node = node->parent_) {
    std::string segment = node->name_;
    int sameNameBefore = 0, sameName = 0;
    for (const auto& sibling : node->parent_->children_) {
      if (sibling->name_ != node->name_) continue;
      // Keeps the number of same-named siblings before this node, while sameName runs on to the
      // full count. Of two Buttons, the first becomes "Button[0]" and the second "Button[1]".
      if (sibling.get() == node) sameNameBefore = sameName;
      ++sameName;
    }
    if (sameName > 1) segment += "[" + std::to_string(sameNameBefore) + "]";
    path = path.empty() ? segment : segment + "/" + path;
  }
  if (!parent_) return name_;
  return path;
}

Component* Object::AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

Component* Object::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  components_.push_back(std::move(component));
  // Emptied before waking, so a look-up made from RunAwake finds the new component.
  lookups_.clear();
  if (activeInHierarchy() && scene()) {
    raw->RunAwake();
    if (raw->enabled_ && raw->object_) raw->RunEnable();
  }
  return raw;
}

void Object::RemoveComponentNow(Component* component) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != component) continue;
    component->RunDisable();
    if (component->awoken_ && !component->destroyed_) {
      // Set before the call, so OnDestroy is not run twice; a component that never woke does not
      // get it at all.
      component->destroyed_ = true;
      component->OnDestroy();
    }
    component->StopAllCoroutines();
    components_.erase(it);
    lookups_.clear();
    return;
  }
}

// Tells the subtree and marks it dead but erases nothing: the objects stay in their owners' lists.
// The pending flag is set first, so handlers already see it.
void Object::DestroyNow() {
  destroyPending_ = true;
  std::vector<Ref<Component>> components;
  for (const auto& c : components_) components.emplace_back(c.get());
  for (const auto& ref : components) {
    Component* component = ref.Get();
    if (!component) continue;
    component->RunDisable();
    if (component->awoken_ && !component->destroyed_) {
      component->destroyed_ = true;
      component->OnDestroy();
    }
    component->StopAllCoroutines();
    component->MarkDead();
  }
  std::vector<Ref<Object>> kids;
  for (const auto& child : children_) kids.emplace_back(child.get());
  for (const auto& ref : kids) {
    if (Object* child = ref.Get()) child->DestroyNow();
  }
  MarkDead();
}

}  // namespace engine
