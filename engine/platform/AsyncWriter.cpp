/*
 * Moves jobs from a pending queue through a worker thread to a list of results, which
 * DeliverFinished hands to the callbacks on its caller's thread. One mutex guards both lists and
 * the flags, and is released while a file is written.
 */
#include "engine/platform/AsyncWriter.h"

#include "engine/platform/Files.h"
#include "engine/platform/Threads.h"

namespace engine::files {

AsyncWriter& AsyncWriter::Instance() {
  static AsyncWriter writer;
  return writer;
}

AsyncWriter::~AsyncWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void AsyncWriter::Enqueue(std::string path, std::string content, std::function<void(bool ok)> done) {
  if (!platform::ThreadsAvailable()) {
    // Written now, in order; `done` still waits for DeliverFinished like a worker's answer.
    const bool ok = WriteAtomic(path, content);
    std::lock_guard lock(mutex_);
    finished_.push_back(Finished{std::move(done), ok});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(Job{std::move(path), std::move(content), std::move(done)});
    // The first job starts the worker; the lock keeps two callers from both starting one.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void AsyncWriter::DeliverFinished() {
  std::vector<Finished> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(finished_);
  }
  // The callbacks run without the lock, so one may call Enqueue; holding the non-recursive mutex
  // here would deadlock.
  for (auto& entry : ready) {
    if (entry.done) entry.done(entry.ok);
  }
}

void AsyncWriter::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // busy_ covers the job that has left the queue but is still being written.
  idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

void AsyncWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    // Pending writes are finished before the thread stops, so nothing queued at quit is lost.
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) return;
    Job job = std::move(pending_.front());
    pending_.pop_front();
    busy_ = true;
    lock.unlock();
    bool ok = WriteAtomic(job.path, job.content);
    lock.lock();
    busy_ = false;
    finished_.push_back(Finished{std::move(job.done), ok});
    if (pending_.empty()) idle_.notify_all();
  }
}

}  // namespace engine::files
