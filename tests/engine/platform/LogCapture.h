/*
 * Swaps the engine's log sink for one that copies messages into a list, in order of arrival, for
 * tests to count or search.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Collects the warnings and errors logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::log::SetSink([this](engine::log::Level level, std::string_view message) {
      if (level != engine::log::Level::Info) lines_.emplace_back(message);
    });
  }
  // The sink captures this, so it is removed before lines_ is destroyed.
  ~LogCapture() { engine::log::SetSink({}); }

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& text) const {
    for (const auto& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace testing_support
