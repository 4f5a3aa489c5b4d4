#include "engine/platform/StorageSync.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

// Copies the in-memory file system to IndexedDB (the page mounted it and loaded it before main());
// the answer comes back through glimpse_storage_synced below. False, and nothing copied, when the page
// could not load the stored folder: this session's folder started empty, and copying it would wipe
// the progress kept there.
EM_JS(bool, glimpse_start_storage_sync, (), {
  if (Module.glimpseStorageUnavailable) return false;
  FS.syncfs(false, function(error) { _glimpse_storage_synced(error ? 0 : 1); });
  return true;
});

namespace engine::platform {
namespace {

// One copy runs at a time; writes made while it runs are taken by one more copy after it.
struct SyncState {
  bool running = false;
  bool again = false;
  bool warned = false;
  bool warnedUnavailable = false;
};

SyncState& TheSyncState() {
  static SyncState state;
  return state;
}

void StartSync() {
  SyncState& state = TheSyncState();
  state.running = glimpse_start_storage_sync();
  if (!state.running && !state.warnedUnavailable) {
    state.warnedUnavailable = true;
    log::Warning("The browser's storage could not be read at start: this session's progress is not stored, and "
                 "the progress stored before is kept");
  }
}

}  // namespace

void CommitPersistentStorage() {
  SyncState& state = TheSyncState();
  if (state.running) {
    state.again = true;
    return;
  }
  StartSync();
}

// The browser's answer to one copy, on the main thread.
extern "C" EMSCRIPTEN_KEEPALIVE void glimpse_storage_synced(int ok) {
  SyncState& state = TheSyncState();
  state.running = false;
  if (!ok && !state.warned) {
    state.warned = true;
    log::Warning("Could not copy the persistent folder to the browser's storage; the latest progress may be lost "
                 "when the page closes");
  }
  if (state.again) {
    state.again = false;
    StartSync();
  }
}

}  // namespace engine::platform
