/*
 * Works out the data folder on first use and caches it. Both setters clear the cache, so the next
 * call resolves and creates the folder again; references returned earlier see that change.
 */
#include "engine/platform/PersistentFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/DataRoot.h"
#include "engine/platform/Files.h"

namespace engine::platform {
namespace {

struct FolderState {
  std::string applicationName = "glimpse";
  std::string overridden;
  std::string resolved;
};

FolderState& State() {
  static FolderState state;
  return state;
}

}  // namespace

const std::string& PersistentDataPath() {
  FolderState& state = State();
  if (state.resolved.empty()) {
    // An override is used as it stands, without the application name appended.
    state.resolved = state.overridden.empty() ? DefaultDataRoot() + "/" + state.applicationName : state.overridden;
    // After a failure the path is still cached and returned, so creation is not tried again until
    // a setter runs.
    if (!files::CreateFolders(state.resolved)) log::Warning("Cannot create the data folder " + state.resolved);
  }
  return state.resolved;
}

void SetApplicationName(const std::string& name) {
  State().applicationName = name;
  State().resolved.clear();
}

void OverridePersistentDataPath(const std::string& path) {
  State().overridden = path;
  State().resolved.clear();
}

std::string PersistentFile(const std::string& relative) { return PersistentDataPath() + "/" + relative; }

}  // namespace engine::platform
