/*
 * Holds the one storage-failure event, built on first use.
 */
#include "engine/platform/StorageSync.h"

namespace engine::platform {

Event<>& OnPersistentStorageFailed() {
  static Event<> event;
  return event;
}

}  // namespace engine::platform
