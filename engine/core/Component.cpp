/*
 * Runs a component's lifecycle callbacks and ties its coroutines to it. Flags record which
 * callbacks have run, so repeated calls do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() {
  if (World::Exists()) World::Current().tasks().StopOwnedBy(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active object in a scene only the flag changes, and no callback runs.
  if (!object_ || !object_->activeInHierarchy() || !object_->scene()) return;
  if (enabled) {
    RunAwake();
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunAwake() {
  if (awoken_) return;
  // Set before the call, so Awake cannot be entered twice.
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (enabledCalled_ || destroyed_) return;
  enabledCalled_ = true;
  OnEnable();
}

void Component::RunDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  OnDisable();
}

TaskHandle Component::StartCoroutine(Task task) {
  if (!object_ || !object_->activeInHierarchy()) return {};
  // Passing this as owner is what lets StopOwnedBy find the task later.
  return World::Current().tasks().Start(std::move(task), AliveFlag(), this);
}

void Component::StopCoroutine(TaskHandle handle) {
  if (World::Exists()) World::Current().tasks().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (World::Exists()) World::Current().tasks().StopOwnedBy(this);
}

}  // namespace engine
