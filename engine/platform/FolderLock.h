#pragma once

#include <string>

namespace engine::platform {

// One running game owns a persistent folder at a time: two games writing one save would each replace
// the other's progress. False only when another process holds `folder`; a folder that cannot be
// locked at all (read-only, missing) is not refused here, its writes fail and say so. Taking another
// folder lets go of the one held before.
bool AcquireFolderLock(const std::string& folder);
void ReleaseFolderLock();

}  // namespace engine::platform
