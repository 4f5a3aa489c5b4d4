#pragma once

#include <functional>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// Receives every line after it is printed; tests use it to fail on unexpected warnings.
using Sink = std::function<void(Level, std::string_view)>;
void SetSink(Sink sink);

}  // namespace engine::log
