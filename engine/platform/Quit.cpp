/*
 * Holds a single quit flag that stays set until it is cleared explicitly.
 */
#include "engine/platform/Quit.h"

namespace engine::platform {
namespace {
bool quitRequested = false;
}

void RequestQuit() { quitRequested = true; }
bool QuitRequested() { return quitRequested; }
void ClearQuitRequest() { quitRequested = false; }

}  // namespace engine::platform
