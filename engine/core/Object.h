#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree: name, tag, active flag, ordered children, components and its rect.
// Objects are owned by their parent (roots by their scene); hold Ref<Object> to keep a handle.
class Object : public Trackable {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Object* parent() const { return parent_ && !parent_->isSceneHolder_ ? parent_ : nullptr; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Moves this object under `newParent` (null: a root of its scene). With `keepWorldPosition`
  // its canvas position stays where it is.
  void SetParent(Object* newParent, bool keepWorldPosition = false);
  bool IsChildOf(const Object* ancestor) const;

  // Creates an empty child object (appended as the last child).
  Object* CreateChild(std::string name);

  // "A/B/C" below this object; a segment "Name[i]" picks the i-th child of that name (0-based).
  Object* Find(std::string_view path) const;
  // Path from the scene root, for messages: "Canvas/Panel/Button[1]" (index only when ambiguous).
  std::string Path() const;

  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }

  // Components. Added components are woken at once when the object is active in the hierarchy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  // Look-ups by type are remembered per object until a component is added or removed: layout,
  // drawing and hit tests ask the same objects the same questions every frame.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(LookUp<T>().first);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    const TypeLookup found = LookUp<T>();
    if (found.count <= 1) return found.first ? std::vector<T*>{static_cast<T*>(found.first)} : std::vector<T*>{};
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend class TemplateTreeBuilder;

  // What a look-up by one type found: the first match (as that type) and how many there are.
  struct TypeLookup {
    const void* type;
    void* first;
    size_t count;
  };
  // One variable per type; only its address is used, as the key of that type's look-up.
  template <class T>
  static inline char typeKey = 0;
  template <class T>
  const TypeLookup& LookUp() const {
    for (const TypeLookup& known : lookups_)
      if (known.type == &typeKey<T>) return known;
    TypeLookup found{&typeKey<T>, nullptr, 0};
    for (const auto& c : components_) {
      auto* typed = dynamic_cast<T*>(c.get());
      if (!typed) continue;
      if (!found.first) found.first = const_cast<void*>(static_cast<const void*>(typed));
      ++found.count;
    }
    lookups_.push_back(found);
    return lookups_.back();
  }

  Component* Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Object> DetachChild(Object* child);
  void AdoptChild(std::unique_ptr<Object> child, int index = -1);
  void PropagateActivation(bool wasActive);
  void DestroyNow();  // tells components, then children; World calls it at the end of the frame
  void RemoveComponentNow(Component* component);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool isSceneHolder_ = false;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<TypeLookup> lookups_;  // emptied whenever components_ changes
  RectTransform rect_;
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* c = GetComponent<T>()) return c;
  for (const auto& child : children_) {
    if (!includeInactive && !child->activeSelf()) continue;
    if (auto* c = child->GetComponentInChildren<T>(includeInactive)) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  auto self = GetComponents<T>();
  out.insert(out.end(), self.begin(), self.end());
  for (const auto& child : children_) {
    if (!includeInactive && !child->activeSelf()) continue;
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace engine
