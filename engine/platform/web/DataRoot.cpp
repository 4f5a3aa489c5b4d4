#include "engine/platform/DataRoot.h"

namespace engine::platform {

// The page mounts the browser's IndexedDB storage at this folder and loads it before main() runs;
// its start-up script names the same folder.
std::string DefaultDataRoot() { return "/persistent"; }

}  // namespace engine::platform
