#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 everywhere; letters are code points. Case mapping is Unicode's simple one-to-one
// mapping, so a word keeps its length in letters when its case changes (ß stays ß).
namespace engine::unicode {

inline constexpr char32_t kReplacement = U'\uFFFD';

// Every byte that does not start a valid sequence becomes one kReplacement.
std::u32string Decode(std::string_view utf8);
// Surrogates and values beyond U+10FFFF are written as kReplacement.
std::string Encode(std::u32string_view text);
std::string Encode(char32_t codePoint);

char32_t ToLower(char32_t codePoint);
char32_t ToUpper(char32_t codePoint);
std::string ToLower(std::string_view utf8);
std::string ToUpper(std::string_view utf8);

// Number of code points, counting each invalid byte as one.
size_t Length(std::string_view utf8);

}  // namespace engine::unicode
