#pragma once

#include <memory>

namespace engine {

// Anything that weak handles can point at: it owns a flag that turns false when it dies.
class Trackable {
 public:
  Trackable() : alive_(std::make_shared<bool>(true)) {}
  Trackable(const Trackable&) : alive_(std::make_shared<bool>(true)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { *alive_ = false; }

  const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

 protected:
  // Called when destruction is decided (before memory goes), so handles read as empty at once.
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

// A weak handle to an object or component; empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), alive_(target ? target->AliveFlag() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.Get()), alive_(other.Get() ? other.Get()->AliveFlag() : nullptr) {}

  T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { target_ = nullptr; alive_.reset(); }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
