#pragma once

namespace engine::platform {

// Makes the files written so far outlast the process. On a desktop the writes are durable already;
// in a web page the persistent folder lives in memory and is copied to the browser's storage here,
// in the background. Called after each atomic write (the save, the preferences).
void CommitPersistentStorage();

}  // namespace engine::platform
