#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// What a task can wait for. Each is also the task's current yielded value while it waits.
struct WaitForSeconds {
  float seconds = 0;  // scaled game time
};
struct WaitForSecondsRealtime {
  float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

class Task;

// A resumable task: a C++20 coroutine stepped like an enumerator. Every co_yield (a value) and
// every co_await (a wait or a nested task) ends one step; Current() is the last yielded value,
// which is also the task's result once it has ended.
class Task {
 public:
  struct promise_type {
    std::any current;
    std::exception_ptr exception;

    // Declared so the promise is no aggregate: otherwise a member coroutine's object would be
    // taken as the initial value of `current`.
    promise_type() noexcept {}

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    template <class T>
    coro::suspend_always yield_value(T&& value) {
      current = std::any(std::forward<T>(value));
      return {};
    }
    coro::suspend_always yield_value(std::nullptr_t) {
      current.reset();
      return {};
    }
    coro::suspend_always await_transform(WaitForSeconds wait) { return Store(wait); }
    coro::suspend_always await_transform(WaitForSecondsRealtime wait) { return Store(wait); }
    coro::suspend_always await_transform(WaitForEndOfFrame wait) { return Store(wait); }
    // Only a named wait: GCC 12 destroys the temporaries of a co_await expression a second time when
    // the task is destroyed while suspended there, so `co_await WaitUntil{...}` must not compile.
    coro::suspend_always await_transform(WaitUntil& wait) { return Store(wait); }
    coro::suspend_always await_transform(WaitUntil&& wait) = delete;
    coro::suspend_always await_transform(Task&& nested);

   private:
    template <class W>
    coro::suspend_always Store(W wait) {
      current = std::any(std::move(wait));
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the next step. Returns false once the task has ended (a thrown exception is rethrown).
  bool MoveNext();
  const std::any& Current() const;

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A nested task yielded by its parent; the runner steps it to its end before resuming the parent.
using NestedTask = std::shared_ptr<Task>;

inline coro::suspend_always Task::promise_type::await_transform(Task&& nested) {
  current = std::any(std::make_shared<Task>(std::move(nested)));
  return {};
}

}  // namespace engine
