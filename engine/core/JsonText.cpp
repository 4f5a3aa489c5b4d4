#include "engine/core/JsonText.h"

#include <cmath>
#include <cstdlib>

namespace engine::json {
namespace {

constexpr std::string_view kWhitespace = " \t\r\n";
// The text of the largest double: it reads back as exactly that value.
constexpr const char* kLargestDouble = "1.7976931348623157e308";

// Where the string starting with the quote at `start` ends: just past its closing quote.
size_t EndOfString(std::string_view text, size_t start) {
  for (size_t at = start + 1; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == '"') {
      return at + 1;
    }
  }
  return text.size();
}

bool InNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Only an exponent or a very long run of digits can pass a double's range.
bool Overflows(std::string_view number) {
  constexpr size_t kLongestInRange = 309;
  if (number.find_first_of("eE") == std::string_view::npos && number.size() < kLongestInRange) return false;
  const std::string terminated(number);
  return std::isinf(std::strtod(terminated.c_str(), nullptr));
}

// Where the value starting at `start` ends: at the comma or bracket that closes it.
size_t EndOfValue(std::string_view text, size_t start) {
  int depth = 0;
  size_t at = start;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      at = EndOfString(text, at);
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return at;
      --depth;
    } else if (c == ',' && depth == 0) {
      return at;
    }
    ++at;
  }
  return at;
}

size_t SkipWhitespace(std::string_view text, size_t at) {
  const size_t next = text.find_first_not_of(kWhitespace, at);
  return next == std::string_view::npos ? text.size() : next;
}

}  // namespace

Json ParseSaturating(std::string_view text, const Json::parser_callback_t& callback, bool allowExceptions) {
  std::string saturated;
  size_t copied = 0;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      at = EndOfString(text, at);
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && InNumber(text[end])) ++end;
    if (Overflows(text.substr(at, end - at))) {
      saturated.append(text.substr(copied, at - copied));
      if (c == '-') saturated += '-';
      saturated += kLargestDouble;
      copied = end;
    }
    at = end;
  }
  if (copied == 0) return Json::parse(text, callback, allowExceptions);
  saturated.append(text.substr(copied));
  return Json::parse(saturated, callback, allowExceptions);
}

std::map<std::string, size_t> MemberTextSizes(std::string_view text) {
  std::map<std::string, size_t> sizes;
  size_t at = text.find('{') + 1;  // past the opening brace, and a byte-order mark before it
  while (true) {
    at = SkipWhitespace(text, at);
    if (at >= text.size() || text[at] != '"') break;
    const size_t keyEnd = EndOfString(text, at);
    const std::string key = Json::parse(text.substr(at, keyEnd - at)).get<std::string>();
    const size_t valueStart = SkipWhitespace(text, SkipWhitespace(text, keyEnd) + 1);  // past the colon
    const size_t valueEnd = EndOfValue(text, valueStart);
    const std::string_view value = text.substr(valueStart, valueEnd - valueStart);
    sizes[key] = value.find_last_not_of(kWhitespace) + 1;
    at = valueEnd + 1;  // past the comma, or the closing brace
  }
  return sizes;
}

}  // namespace engine::json
