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

// Drops every placeholder from `from` on, as expanding each to nothing would, in one pass: texts that
// name each other can leave hundreds of thousands of them. Nothing before `from` opens a placeholder,
// but a "{" there may open one with the first "{" of what is left.
std::string WithoutPlaceholders(const std::string& text, size_t from) {
  std::string kept = text.substr(0, from);
  size_t at = from;
  while (at < text.size()) {
    const bool joins = text[at] == '{' && !kept.empty() && kept.back() == '{';
    const bool opens = !joins && text.compare(at, kOpen.size(), kOpen) == 0;
    if (!opens && !joins) {
      kept += text[at++];
      continue;
    }
    const size_t end = text.find(kClose, at + (opens ? kOpen.size() : 1));
    if (end == std::string::npos) {
      kept.append(text, at, std::string::npos);
      break;
    }
    if (joins) kept.pop_back();
    at = end + kClose.size();
  }
  return kept;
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
    if (expansions == kMaxExpansions) {
      engine::log::Warning("Texts name each other without end: " + testString);
      return WithoutPlaceholders(text, start);
    }
    ++expansions;
    text.replace(start, end + kClose.size() - start, Replacement(name, key, texts, currentCategoryName));
  }
  return text;
}

std::string Utils::RenderMustache(const std::string& testString, std::optional<LocalizationItemType> key) {
  const GameController* controller = GameController::Instance();
  if (!controller || !controller->LocalizedText) return RenderMustache(testString, key, {}, "");
  return RenderMustache(testString, key, *controller->LocalizedText, controller->CurrentCategory.localizedName);
}

void Utils::FillPlaceholder(std::string& text, std::string_view placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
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
