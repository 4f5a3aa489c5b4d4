#pragma once

#include <optional>
#include <string>

namespace engine {

// Asks the application to write the next drawn frame to `file` (PNG, a full path). A later request
// before that frame replaces an earlier one.
void RequestScreenCapture(std::string file);
// The pending request, cleared; the application takes it once a frame after drawing.
std::optional<std::string> TakeScreenCaptureRequest();

}  // namespace engine
