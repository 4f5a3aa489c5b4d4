#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::files {

// One worker thread writes the queued files in order, so two writes of the same file never overlap;
// the completion callbacks wait for the main thread. A build without threads writes each file as it
// is queued, and its callbacks wait just the same.
class AsyncWriter {
 public:
  static AsyncWriter& Instance();
  ~AsyncWriter();

  void Enqueue(std::string path, std::string content, std::function<void(bool ok)> done);
  void DeliverFinished();
  void WaitUntilIdle();

 private:
  struct Job {
    std::string path;
    std::string content;
    std::function<void(bool ok)> done;
  };
  struct Finished {
    std::function<void(bool ok)> done;
    bool ok;
  };

  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> pending_;
  std::vector<Finished> finished_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine::files
