#include "engine/platform/SystemBrowser.h"

#include <emscripten/emscripten.h>

// A new tab that cannot reach back into the game's page. With "noopener" window.open() answers null
// even when the tab opened, so only an exception (no window object at all) counts as a failure.
EM_JS(int, glimpse_open_tab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (error) {
    return 0;
  }
});

namespace engine::platform {

bool OpenInSystemBrowser(const std::string& url) { return glimpse_open_tab(url.c_str()) != 0; }

}  // namespace engine::platform
