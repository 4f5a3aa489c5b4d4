#include "engine/platform/DataRoot.h"

#include <cstdlib>

namespace engine::platform {

// $XDG_DATA_HOME, else ~/.local/share, else the working folder.
std::string DefaultDataRoot() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) return dataHome;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share";
  return ".";
}

}  // namespace engine::platform
