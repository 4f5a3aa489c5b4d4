#include "engine/platform/SystemLocale.h"

#include <emscripten/emscripten.h>

// Writes the browser's first language ("fr-FR") into `target`; empty where the page cannot tell.
EM_JS(void, glimpse_navigator_language, (char* target, int size), {
  const language = (typeof navigator !== "undefined" && navigator.language) ? String(navigator.language) : "";
  stringToUTF8(language, target, size);
});

namespace engine::platform {

std::string SystemLocale() {
  // Language tags are short; a longer one is cut, and its language code still leads it.
  char language[64] = {};
  glimpse_navigator_language(language, sizeof language);
  return language;
}

}  // namespace engine::platform
