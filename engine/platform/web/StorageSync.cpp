#include "engine/platform/StorageSync.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

// The page's storage script (web/storage.js) owns the copy to IndexedDB: one copy at a time, a
// refused one tried again, nothing copied while another tab owns the folder.
EM_JS(void, glimpse_commit_storage, (), { Module.glimpseStorage.commit(); });

namespace engine::platform {

void CommitPersistentStorage() { glimpse_commit_storage(); }

// The page's word that this session's files are not reaching the browser's storage: it could not be
// read at start (nothing is copied, or the empty folder would wipe the progress kept there), or it
// refused a copy (tried again while play goes on).
extern "C" EMSCRIPTEN_KEEPALIVE void glimpse_storage_failed(int unavailable) {
  if (unavailable) {
    log::Warning("The browser's storage could not be read at start: this session's progress is not stored, and "
                 "the progress stored before is kept");
  } else {
    log::Warning("Could not copy the persistent folder to the browser's storage; it is tried again while play "
                 "goes on with the progress in memory");
  }
  OnPersistentStorageFailed()();
}

}  // namespace engine::platform
