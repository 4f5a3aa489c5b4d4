#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

// Runs every started task once a frame, in the order they were started. A task's first step runs
// inside Start; afterwards it is resumed in the step phase that follows the frame's updates (or at
// the frame's end, for WaitForEndOfFrame). Tasks die with their owner.
class TaskScheduler {
 public:
  // `ownerAlive` is the owner's alive flag (may be null for a task without owner).
  TaskHandle Start(Task task, std::shared_ptr<bool> ownerAlive, const void* owner);
  void Stop(TaskHandle handle);
  void StopOwnedBy(const void* owner);
  bool IsRunning(TaskHandle handle) const;
  size_t RunningCount() const;

  void StepFrame();       // after the updates
  void StepEndOfFrame();  // after drawing
  void Clear();

 private:
  enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
  struct Entry {
    std::uint64_t id = 0;
    const void* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    std::vector<NestedTask> stack;
    WaitKind wait = WaitKind::NextFrame;
    double resumeAt = 0;
    std::function<bool()> condition;
    long lastStepFrame = -1;
    bool finished = false;
  };

  void Advance(Entry& entry);
  bool OwnerGone(const Entry& entry) const;
  bool Ready(const Entry& entry) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t lastId_ = 0;
  int stepping_ = 0;
};

}  // namespace engine
