#pragma once

namespace engine::platform {

// Asks the application to end after the current frame; the main loop polls it.
void RequestQuit();
bool QuitRequested();
void ClearQuitRequest();

// Whether the game may offer the player a way to quit. A web page cannot close itself: a quit there
// would only stop the game and leave a dead page.
bool QuitOffered();

}  // namespace engine::platform
