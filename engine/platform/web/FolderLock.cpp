#include "engine/platform/FolderLock.h"

namespace engine::platform {

// The page decides which tab owns the browser's storage before the game starts.
bool AcquireFolderLock(const std::string&) { return true; }
void ReleaseFolderLock() {}

}  // namespace engine::platform
