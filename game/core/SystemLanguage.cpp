#include "game/core/SystemLanguage.h"

#include <cctype>
#include <utility>

namespace game {
namespace {

// The language codes (ISO 639-1) of the languages' file names.
constexpr std::pair<const char*, const char*> kLanguageCodes[] = {
    {"en", "english"}, {"de", "german"}, {"fr", "french"}, {"es", "spanish"}, {"ru", "russian"},
};

// The language part of a locale: the letters before the territory, the code set or the modifier.
std::string LanguageCode(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

}  // namespace

std::string LanguageOfLocale(const std::string& locale, const std::vector<Localization>& offered) {
  const std::string code = LanguageCode(locale);
  for (const auto& [known, filename] : kLanguageCodes) {
    if (code != known) continue;
    for (const Localization& localization : offered) {
      if (localization.filename == filename) return filename;
    }
  }
  return "";
}

}  // namespace game
