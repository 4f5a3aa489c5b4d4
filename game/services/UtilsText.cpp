#include "game/services/Utils.h"

#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "game/core/GameController.h"

namespace game {
namespace {

constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";
// Texts that name each other in a ring would expand forever; after this many placeholders the rest
// are dropped.
constexpr int kMaxExpansions = 1000;

std::string Replacement(const std::string& name, std::optional<LocalizationItemType> key,
                        const LocalizedTextTable& texts, const std::string& currentCategoryName) {
  if (name == "category") return currentCategoryName;
  const std::optional<LocalizationItemType> named = LocalizationItemTypeFromName(name);
  if (!named || named == key) return {};
  const auto found = texts.find(*named);
  return found == texts.end() ? std::string() : found->second;
}

}  // namespace

std::string Utils::RenderMustache(const std::string& testString, std::optional<LocalizationItemType> key,
                                  const LocalizedTextTable& texts, const std::string& currentCategoryName) {
  std::string text = testString;
  int expansions = 0;
  for (size_t start = text.find(kOpen); start != std::string::npos; start = text.find(kOpen)) {
    // A "{{" without a closing "}}" after it is left as written.
    const size_t end = text.find(kClose, start + kOpen.size());
    if (end == std::string::npos) break;
    const std::string name = engine::unicode::ToLower(
        std::string_view(text).substr(start + kOpen.size(), end - start - kOpen.size()));
    std::string replacement;
    if (expansions < kMaxExpansions) {
      replacement = Replacement(name, key, texts, currentCategoryName);
    } else if (expansions == kMaxExpansions) {
      engine::log::Warning("Texts name each other without end: " + testString);
    }
    ++expansions;
    text.replace(start, end + kClose.size() - start, replacement);
  }
  return text;
}

std::string Utils::RenderMustache(const std::string& testString, std::optional<LocalizationItemType> key) {
  const GameController* controller = GameController::Instance();
  if (!controller || !controller->LocalizedText) return RenderMustache(testString, key, {}, "");
  return RenderMustache(testString, key, *controller->LocalizedText, controller->CurrentCategory.localizedName);
}

std::string Utils::Capitalize(const std::string& s) {
  if (s.empty()) return {};
  // A code point takes at most four bytes; only the first one changes, the rest is kept byte for byte.
  const char32_t first = engine::unicode::Decode(std::string_view(s).substr(0, 4)).front();
  const std::string firstBytes = engine::unicode::Encode(first);
  if (s.compare(0, firstBytes.size(), firstBytes) != 0) return s;  // not valid UTF-8 at the start
  return engine::unicode::Encode(engine::unicode::ToUpper(first)) + s.substr(firstBytes.size());
}

}  // namespace game
