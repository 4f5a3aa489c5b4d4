// Placeholder expansion of the interface texts ("{{category}}", "{{play_button}}", ...).
// The input is lines: the first is the current category's name, the next ones are the texts of the keys
// in key order; the text of every key present is expanded, as the game shows it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/content/LocalizationItem.h"
#include "game/services/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string category;
  game::LocalizedTextTable texts;
  size_t start = 0;
  for (int line = -1; start <= input.size() && line < game::kLocalizationItemTypeCount; ++line) {
    const size_t end = std::min(input.find('\n', start), input.size());
    const std::string text(input.substr(start, end - start));
    if (line < 0) {
      category = text;
    } else {
      texts.emplace(static_cast<game::LocalizationItemType>(line), text);
    }
    start = end + 1;
  }
  for (const auto& [key, text] : texts) (void)game::Utils::RenderMustache(text, key, texts, category);
  // Without the game's texts (before the content is loaded) a placeholder expands to nothing.
  if (!texts.empty()) (void)game::Utils::RenderMustache(texts.begin()->second);
  return 0;
}
