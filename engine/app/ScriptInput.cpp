#include "engine/app/ScriptInput.h"

#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine/platform/Threads.h"

namespace engine {
namespace {

class StreamInput final : public ScriptInput {
 public:
  explicit StreamInput(std::istream& stream, std::unique_ptr<std::ifstream> owned = {})
      : owned_(std::move(owned)), stream_(stream) {}

  std::optional<std::string> NextLine(const std::function<void()>&) override {
    std::string line;
    if (!std::getline(stream_, line)) return std::nullopt;
    return line;
  }

 private:
  std::unique_ptr<std::ifstream> owned_;
  std::istream& stream_;
};

// Standard input on a reader thread. The thread may sit in a read when the game quits, so it is
// detached and shares its queue rather than being joined.
class BackgroundStdinInput final : public ScriptInput {
 public:
  BackgroundStdinInput() : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_] {
      std::string line;
      while (std::getline(std::cin, line)) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->lines.push_back(line);
      }
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->ended = true;
    }).detach();
  }

  std::optional<std::string> NextLine(const std::function<void()>& whileWaiting) override {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (!shared_->lines.empty()) {
          std::string line = std::move(shared_->lines.front());
          shared_->lines.pop_front();
          return line;
        }
        if (shared_->ended) return std::nullopt;
      }
      whileWaiting();
    }
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace

std::unique_ptr<ScriptInput> ScriptInput::Open(const std::string& source, bool readInBackground, std::string& error) {
  if (source == "-") {
    // Without threads the lines are read on the calling thread, each when it is asked for.
    if (readInBackground && platform::ThreadsAvailable()) return std::make_unique<BackgroundStdinInput>();
    return std::make_unique<StreamInput>(std::cin);
  }
  auto file = std::make_unique<std::ifstream>(source);
  if (!*file) {
    error = "cannot open script '" + source + "'";
    return nullptr;
  }
  std::istream& stream = *file;
  return std::make_unique<StreamInput>(stream, std::move(file));
}

}  // namespace engine
