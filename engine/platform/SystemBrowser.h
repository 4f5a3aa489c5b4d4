#pragma once

#include <string>

namespace engine::platform {

// Hands an address that passed OpenUrl's checks to the platform's browser; false when it cannot.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace engine::platform
