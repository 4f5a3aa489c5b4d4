#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

// Reading JSON text that the player's files hold, where one odd value must not cost the whole file.
namespace engine::json {

// Parses like Json::parse, except that a number too large for a double (1e400, or an integer of
// 400 digits) reads as the largest double of its sign instead of failing the whole text, so the
// integer readers saturate it as they do 1e300. Every number in range reads exactly as before.
Json ParseSaturating(std::string_view text, const Json::parser_callback_t& callback = nullptr,
                     bool allowExceptions = true);

// How many characters the value of each member of the object `text` takes in that text, outer
// whitespace left out. `text` must be a JSON object (one that has parsed); a repeated key gives its
// last value, as the parser keeps it.
std::map<std::string, size_t> MemberTextSizes(std::string_view text);

}  // namespace engine::json
