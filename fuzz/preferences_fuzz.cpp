// A preferences file's bytes, read as the game reads "prefs.json", then written as the game writes it.
// Whatever the bytes, reading gives preferences or none; what the game writes reads back as the same
// preferences, and writing them again gives the same text: the file never grows by being rewritten.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PreferencesText.h"

namespace {

void PreferencesFuzzCheck(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<engine::Json> read = engine::ReadPreferencesText(bytes);
  if (!read) return 0;
  const std::string written = read->dump();
  const std::optional<engine::Json> again = engine::ReadPreferencesText(written);
  PreferencesFuzzCheck(again.has_value());
  PreferencesFuzzCheck(*again == *read);
  PreferencesFuzzCheck(again->dump() == written);
  return 0;
}
