#include "engine/platform/Threads.h"

namespace engine::platform {

// The web build has no thread support: everything runs on the page's main thread.
bool ThreadsAvailable() { return false; }

int ProcessorCount() { return 1; }

}  // namespace engine::platform
