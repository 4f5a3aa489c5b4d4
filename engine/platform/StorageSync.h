#pragma once

#include "engine/core/Event.h"

namespace engine::platform {

// Makes the files written so far outlast the process. On a desktop the writes are durable already;
// in a web page the persistent folder lives in memory and is copied to the browser's storage here,
// in the background. Called after each atomic write (the save, the preferences).
void CommitPersistentStorage();

// Raised on the main thread when files written so far could not be made to outlast the process (the
// browser's storage refused them, or could not be reached at all): play goes on with them in memory.
Event<>& OnPersistentStorageFailed();

}  // namespace engine::platform
