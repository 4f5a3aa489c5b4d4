#pragma once

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Templates.h"

namespace engine {

class TemplateContext;

// Declares the type name a component is created by from templates and shown by in dumps.
#define ENGINE_COMPONENT(TypeNameLiteral)                          \
 public:                                                          \
  static constexpr const char* kTypeName = TypeNameLiteral;       \
  const char* TypeName() const override { return kTypeName; }     \
                                                                  \
 private:

// Behaviour attached to an object. Lifecycle: Awake (once, when first active), OnEnable,
// Start (before the first Update), Update and LateUpdate each frame, OnDisable, OnDestroy;
// OnApplicationPause and OnApplicationQuit from the platform.
class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* TypeName() const = 0;

  Object& gameObject() const { return *object_; }
  Object* object() const { return object_; }
  RectTransform& rect() const { return object_->rect(); }
  template <class T>
  T* GetComponent() const { return object_->GetComponent<T>(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

  // Resumable tasks owned by this component: they end when it is destroyed or its object is deactivated.
  TaskHandle StartCoroutine(Task task);
  void StopCoroutine(TaskHandle handle);
  void StopAllCoroutines();

  // Reads the component's fields from its template entry; references to other objects are
  // resolved through `context` once the whole template exists.
  virtual void Deserialize(const Json& fields, TemplateContext& context) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

 public:
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Object;
  friend class World;

  void RunAwake();
  void RunEnable();
  void RunDisable();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
