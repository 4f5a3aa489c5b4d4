#include "engine/platform/SystemLocale.h"

#include <cstdlib>

namespace engine::platform {

// The order POSIX gives the variables for the language of messages: the first one set wins.
std::string SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace engine::platform
