/*
 * Parses preferences text under a nesting limit, then drops the containers that would take more
 * room when written back than they do now.
 */
#include "engine/platform/PreferencesText.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<Json> ReadPreferencesText(std::string_view text) {
  bool tooDeep = false;
  const auto limitNesting = [&](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    // The outermost object opens at depth 0, so 64 nested containers pass and the 65th, at depth
    // 64, trips the flag.
    if (opens && depth >= kMaxPreferencesNesting) tooDeep = true;
    // What lies below the limit is not even held: the file is unreadable anyway.
    return !tooDeep;
  };
  Json values = json::ParseSaturating(text, limitNesting, false);
  if (tooDeep || !values.is_object()) return std::nullopt;

  const std::map<std::string, size_t> sizes = json::MemberTextSizes(text);
  // Keys are collected first, because erasing inside the loop would invalidate its iterators.
  std::vector<std::string> growing;
  for (const auto& [key, value] : values.items()) {
    const auto size = sizes.find(key);
    // [1e2] would be written as [100.0], which is longer, so it goes.
    if (value.is_structured() && (size == sizes.end() || value.dump().size() > size->second)) growing.push_back(key);
  }
  for (const std::string& key : growing) {
    log::Info("Preferences: dropping the member '" + key + "', which would grow when written");
    values.erase(key);
  }
  return values;
}

}  // namespace engine
