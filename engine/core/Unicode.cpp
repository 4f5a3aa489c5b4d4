/*
 * Converts between UTF-8 bytes and code points through utf8proc. Decoding, counting and string
 * case mapping share the loop in ForEachCodePoint, while encoding and string case mapping share
 * Append. Malformed input raises no error: it becomes kReplacement on the way in or out.
 */
#include "engine/core/Unicode.h"

#include <utf8proc.h>

namespace engine::unicode {
namespace {

// Calls visit(codePoint) for each code point of utf8, replacing each invalid byte.
template <typename Visit>
void ForEachCodePoint(std::string_view utf8, Visit visit) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t remaining = static_cast<utf8proc_ssize_t>(utf8.size());
  while (remaining > 0) {
    utf8proc_int32_t codePoint = 0;
    utf8proc_ssize_t used = utf8proc_iterate(bytes, remaining, &codePoint);
    // A malformed sequence gives a negative result. Stepping one byte keeps the loop moving and
    // lets it resynchronise: 0xFF followed by 'a' yields kReplacement, then 'a'.
    if (used <= 0) {
      visit(kReplacement);
      used = 1;
    } else {
      visit(static_cast<char32_t>(codePoint));
    }
    bytes += used;
    remaining -= used;
  }
}

void Append(std::string& out, char32_t codePoint) {
  auto value = static_cast<utf8proc_int32_t>(codePoint);
  // The range is tested on the unsigned value, because a very large char32_t turns negative in the
  // cast. What passes encodes to at most four bytes, so the buffer suffices.
  if (codePoint > 0x10FFFF || !utf8proc_codepoint_valid(value)) value = static_cast<utf8proc_int32_t>(kReplacement);
  utf8proc_uint8_t buffer[4];
  utf8proc_ssize_t length = utf8proc_encode_char(value, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

template <typename Map>
std::string MapCase(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&](char32_t codePoint) { Append(out, map(codePoint)); });
  return out;
}

}  // namespace

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  // Each code point uses up at least one byte, so this reservation is an upper bound.
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&](char32_t codePoint) { out.push_back(codePoint); });
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t codePoint : text) Append(out, codePoint);
  return out;
}

std::string Encode(char32_t codePoint) {
  std::string out;
  Append(out, codePoint);
  return out;
}

char32_t ToLower(char32_t codePoint) {
  // Values beyond Unicode come back unchanged and never reach utf8proc.
  if (codePoint > 0x10FFFF) return codePoint;
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codePoint)));
}

char32_t ToUpper(char32_t codePoint) {
  if (codePoint > 0x10FFFF) return codePoint;
  // Newer utf8proc maps ß to the rare capital ẞ; Unicode's simple mapping (and every keyboard) keeps ß.
  if (codePoint == U'\u00DF') return codePoint;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codePoint)));
}

std::string ToLower(std::string_view utf8) {
  return MapCase(utf8, [](char32_t c) { return ToLower(c); });
}

std::string ToUpper(std::string_view utf8) {
  return MapCase(utf8, [](char32_t c) { return ToUpper(c); });
}

size_t Length(std::string_view utf8) {
  size_t count = 0;
  ForEachCodePoint(utf8, [&](char32_t) { ++count; });
  return count;
}

}  // namespace engine::unicode
