/*
 * Steps a coroutine to its next suspension and passes its exception to the caller.
 */
#include "engine/core/Task.h"

namespace engine {

bool Task::MoveNext() {
  if (Done()) return false;
  handle_.resume();
  if (handle_.promise().exception) {
    // Cleared before the rethrow, so it is delivered only once.
    auto exception = std::exchange(handle_.promise().exception, nullptr);
    std::rethrow_exception(exception);
  }
  return !handle_.done();
}

const std::any& Task::Current() const {
  static const std::any empty;
  return handle_ ? handle_.promise().current : empty;
}

}  // namespace engine
