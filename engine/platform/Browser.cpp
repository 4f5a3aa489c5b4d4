#include "engine/platform/Browser.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/SystemBrowser.h"

namespace engine::platform {
namespace {

// Only the text is lowered, so the prefix must be lower case already.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A web page, or a page of a store app that the system hands to that app.
bool IsOpenableAddress(const std::string& url) {
  static const char* const kSchemes[] = {"https://", "http://", "market://", "itms-apps://"};
  size_t hostStart = 0;
  for (const std::string scheme : kSchemes) {
    if (StartsWithIgnoringCase(url, scheme)) {
      hostStart = scheme.size();
      break;
    }
  }
  if (hostStart == 0) return false;
  if (url.size() == hostStart || url[hostStart] == '/') return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

// A refused address may carry line breaks; the log keeps one line per message.
std::string Printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}

UrlOpener& CurrentOpener() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

bool OpenUrl(const std::string& url) {
  if (url.empty() || url[0] == '-' || !IsOpenableAddress(url)) {
    log::Warning("Refusing to open address: " + Printable(url));
    return false;
  }
  const UrlOpener& opener = CurrentOpener();
  bool opened = opener ? opener(url) : OpenInSystemBrowser(url);
  if (!opened) log::Warning("Cannot open address: " + url);
  return opened;
}

void SetUrlOpener(UrlOpener opener) { CurrentOpener() = std::move(opener); }

}  // namespace engine::platform
