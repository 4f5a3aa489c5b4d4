#pragma once

#include <memory>

#include "engine/core/Time.h"

namespace engine {

// An asynchronous load: done from the frame after the one that asked for it.
template <class T>
class ResourceRequest {
 public:
  explicit ResourceRequest(std::shared_ptr<T> asset) : asset_(std::move(asset)), readyFrame_(Time::frameCount + 1) {}

  bool isDone() const { return Time::frameCount >= readyFrame_; }
  float progress() const { return isDone() ? 1.0f : 0.0f; }
  // Null until done, and for a missing asset.
  std::shared_ptr<T> asset() const { return isDone() ? asset_ : nullptr; }

 private:
  std::shared_ptr<T> asset_;
  long readyFrame_;
};

}  // namespace engine
