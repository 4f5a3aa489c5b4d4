/*
 * Tells callers on the web build that quitting is not offered.
 */
#include "engine/platform/Quit.h"

namespace engine::platform {

bool QuitOffered() { return false; }

}  // namespace engine::platform
