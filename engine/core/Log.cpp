/*
 * Prints each message to stderr under its level's name, then passes it to one replaceable sink.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine::log {
namespace {

Sink& CurrentSink() {
  static Sink sink;
  return sink;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

}  // namespace

void Write(Level level, std::string_view message) {
  // A string_view need not end in a null character, so the length goes along as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  if (CurrentSink()) CurrentSink()(level, message);
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }
// An empty Sink turns the forwarding off again.
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace engine::log
