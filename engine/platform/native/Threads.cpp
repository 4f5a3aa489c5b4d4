/*
 * Answers for builds with real threads; an unknown processor count, reported as 0, becomes 1.
 */
#include "engine/platform/Threads.h"

#include <algorithm>
#include <thread>

namespace engine::platform {

bool ThreadsAvailable() { return true; }

int ProcessorCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace engine::platform
