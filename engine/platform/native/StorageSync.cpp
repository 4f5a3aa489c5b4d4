#include "engine/platform/StorageSync.h"

namespace engine::platform {

// files::WriteAtomic has flushed the file and its folder to the disk; nothing is left to do.
void CommitPersistentStorage() {}

}  // namespace engine::platform
