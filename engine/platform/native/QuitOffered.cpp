/*
 * Tells callers on native builds that quitting is on offer, unconditionally.
 */
#include "engine/platform/Quit.h"

namespace engine::platform {

bool QuitOffered() { return true; }

}  // namespace engine::platform
