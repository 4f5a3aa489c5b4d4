#pragma once

namespace engine::platform {

// Asks the application to end after the current frame; the main loop polls it.
void RequestQuit();
bool QuitRequested();
void ClearQuitRequest();

}  // namespace engine::platform
