#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Work the host runs once a frame after the world's update: transports to poll, queued
// notifications to deliver. Platform parts register themselves instead of being written into
// the frame step. A service must return promptly; the frame never blocks.
class FrameServices {
 public:
  using Id = long;

  // Runs `poll` once a frame from the next PollAll() on, after the services added before it.
  static Id Add(std::string name, std::function<void()> poll);
  // Unknown ids are ignored. A service removed while the services run does not run again.
  static void Remove(Id id);
  // Runs every service once in the order they were added. Services added meanwhile wait for
  // the next call.
  static void PollAll();
  // Names of the registered services in order (diagnostics, tests).
  static std::vector<std::string> Names();
};

}  // namespace engine
