#pragma once

#include <functional>
#include <string>

namespace engine::platform {

// Opens an http:// or https:// address in the system browser (in a web page: a new tab), or a store
// app's market:// or itms-apps:// address in whatever the system opens it with. Anything else (other
// schemes, control characters, spaces, a leading '-') is refused and logged, so outside text can
// never become a command.
bool OpenUrl(const std::string& url);

// Replaces what starts the browser once an address passed the checks; an empty function restores
// the system opener. Tests use it to see the addresses without launching anything.
using UrlOpener = std::function<bool(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);

}  // namespace engine::platform
