/*
 * Keeps started tasks as entries, each with a stack of nested tasks whose top is the one being
 * resumed. Start, StepFrame and StepEndOfFrame all run task code through Advance, which records
 * what the task waits for next; Ready later checks that wait against the clock, the condition or
 * the frame count. Task code may call back into the scheduler, so stepping_ counts the active
 * passes, and finished entries are only marked until the outermost pass ends and Compact erases
 * them.
 */
#include "engine/core/TaskScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TaskHandle TaskScheduler::Start(Task task, std::shared_ptr<bool> ownerAlive, const void* owner) {
  if (!task.Valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = ++lastId_;
  entry->owner = owner;
  entry->ownerAlive = std::move(ownerAlive);
  entry->stack.push_back(std::make_shared<Task>(std::move(task)));
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  // While this is above zero nothing is erased, so the entry survives even if its task stops
  // itself or starts others. Growth of entries_ does not move it either, since the vector holds
  // pointers.
  ++stepping_;
  Advance(*raw);
  --stepping_;
  // Copied out before Compact, which frees the entry if the task ended in its first step.
  const TaskHandle handle{raw->id};
  if (stepping_ == 0) Compact();
  return handle;
}

void TaskScheduler::Stop(TaskHandle handle) {
  for (auto& entry : entries_) {
    if (entry->id == handle.id) entry->finished = true;
  }
  if (stepping_ == 0) Compact();
}

void TaskScheduler::StopOwnedBy(const void* owner) {
  for (auto& entry : entries_) {
    if (entry->owner == owner) entry->finished = true;
  }
  if (stepping_ == 0) Compact();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
  for (const auto& entry : entries_) {
    if (entry->id == handle.id) return !entry->finished && !OwnerGone(*entry);
  }
  return false;
}

size_t TaskScheduler::RunningCount() const {
  size_t count = 0;
  for (const auto& entry : entries_) count += (!entry->finished && !OwnerGone(*entry)) ? 1 : 0;
  return count;
}

bool TaskScheduler::OwnerGone(const Entry& entry) const {
  return entry.ownerAlive && !*entry.ownerAlive;
}

bool TaskScheduler::Ready(const Entry& entry) const {
  // One step per frame: a task started during the updates is not resumed again by the StepFrame of
  // that frame.
  if (entry.lastStepFrame == Time::frameCount) return false;
  switch (entry.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return Time::time >= entry.resumeAt;
    case WaitKind::RealSeconds: return Time::unscaledTime >= entry.resumeAt;
    // Only StepEndOfFrame resumes these.
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Until: return !entry.condition || entry.condition();
  }
  return true;
}

void TaskScheduler::Advance(Entry& entry) {
  entry.lastStepFrame = Time::frameCount;
  try {
    while (!entry.stack.empty()) {
      Task& top = *entry.stack.back();
      if (!top.MoveNext()) {
        entry.stack.pop_back();
        if (entry.stack.empty()) break;
        continue;  // the parent goes on in the same frame
      }
      const std::any& current = top.Current();
      if (const auto* nested = std::any_cast<NestedTask>(&current)) {
        entry.stack.push_back(*nested);
        continue;
      }
      if (const auto* wait = std::any_cast<WaitForSeconds>(&current)) {
        entry.wait = WaitKind::GameSeconds;
        // A wait of 2.5 seconds begun at time 10 ends in the first StepFrame where the time is at
        // least 12.5.
        entry.resumeAt = Time::time + wait->seconds;
      } else if (const auto* realWait = std::any_cast<WaitForSecondsRealtime>(&current)) {
        entry.wait = WaitKind::RealSeconds;
        entry.resumeAt = Time::unscaledTime + realWait->seconds;
      } else if (std::any_cast<WaitForEndOfFrame>(&current)) {
        entry.wait = WaitKind::EndOfFrame;
      } else if (const auto* until = std::any_cast<WaitUntil>(&current)) {
        entry.wait = WaitKind::Until;
        entry.condition = until->condition;
      } else {
        entry.wait = WaitKind::NextFrame;
      }
      return;
    }
  } catch (const std::exception& error) {
    log::Error(std::string("Task failed: ") + error.what());
  } catch (...) {
    log::Error("Task failed with an unknown error");
  }
  // Reached when the stack has run empty or something was thrown. An exception in a nested task
  // ends the whole stack; the parent is not resumed and cannot catch it.
  entry.finished = true;
}

void TaskScheduler::StepFrame() {
  ++stepping_;
  const size_t count = entries_.size();  // tasks started during this pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.finished) continue;
    if (OwnerGone(entry)) {
      entry.finished = true;
      continue;
    }
    if (Ready(entry)) Advance(entry);
  }
  --stepping_;
  if (stepping_ == 0) Compact();
}

void TaskScheduler::StepEndOfFrame() {
  ++stepping_;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.finished || entry.wait != WaitKind::EndOfFrame) continue;
    if (OwnerGone(entry)) {
      entry.finished = true;
      continue;
    }
    entry.wait = WaitKind::NextFrame;
    Advance(entry);
    entry.lastStepFrame = Time::frameCount;
  }
  --stepping_;
  if (stepping_ == 0) Compact();
}

void TaskScheduler::Compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->finished; });
}

void TaskScheduler::Clear() {
  // A running pass indexes entries_ up to a count taken at its start, so here entries may only be
  // marked.
  if (stepping_ == 0) {
    entries_.clear();
  } else {
    for (auto& entry : entries_) entry->finished = true;
  }
}

}  // namespace engine
