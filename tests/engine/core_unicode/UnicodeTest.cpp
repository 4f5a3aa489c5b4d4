/*
 * Checks the UTF-8 helpers in both directions: case mapping of whole strings and single code
 * points, decoding and encoding, and counting code points. Malformed input is never rejected; it
 * turns into U+FFFD, and the same rule is checked for decoding, length, case mapping and encoding.
 */
#include "engine/core/Unicode.h"

#include <gtest/gtest.h>

namespace unicode = engine::unicode;

namespace {

struct CasePair {
  const char* lower;
  const char* upper;
};

TEST(Unicode, CaseMappingOfLatinAndCyrillicWords) {
  const CasePair cases[] = {
      {"straße", "STRAßE"},  // ß has no one-to-one capital, so it stays
      {"äöü", "ÄÖÜ"},
      {"élève à côté", "ÉLÈVE À CÔTÉ"},
      {"çœÿ", "ÇŒŸ"},
      {"ёжик в тумане", "ЁЖИК В ТУМАНЕ"},
      {"hello, 42!", "HELLO, 42!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unicode::ToUpper(c.lower), c.upper) << c.lower;
    if (std::string_view(c.lower) != "straße") EXPECT_EQ(unicode::ToLower(c.upper), c.lower) << c.upper;
  }
  EXPECT_EQ(unicode::ToLower("STRAẞE"), "straße");  // capital sharp s lower-cases to ß
  EXPECT_EQ(unicode::ToUpper(U'ß'), U'ß');
  EXPECT_EQ(unicode::ToLower(U'Ж'), U'ж');
  EXPECT_EQ(unicode::ToUpper(U'é'), U'É');
}

TEST(Unicode, RoundTripKeepsLettersAndCountsCodePoints) {
  const std::string text = "Ёлка ß é z 😀";
  std::u32string decoded = unicode::Decode(text);
  EXPECT_EQ(decoded, U"Ёлка ß é z 😀");
  EXPECT_EQ(unicode::Encode(decoded), text);
  // Twelve code points take 21 bytes here: the Cyrillic letters, ß and é need two each and the
  // emoji four.
  EXPECT_EQ(unicode::Length(text), 12u);
  EXPECT_EQ(unicode::Encode(U'я'), "я");
  EXPECT_EQ(unicode::Length(""), 0u);
}

TEST(Unicode, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  // Decoding moves on by one byte after a failure, so a broken sequence gives one mark per bad
  // byte: E2 82 gives two, not one. A valid byte after a broken lead is kept, as with the bracket
  // after C3. Literals such as "a\xFF" "b" are split because a hex escape would swallow the b.
  const Case cases[] = {
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xC3", U"\uFFFD"},                    // truncated two-byte sequence
      {"\xC3(", U"\uFFFD("},                  // bad continuation byte
      {"\x80\x80", U"\uFFFD\uFFFD"},          // lone continuation bytes
      {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"ж\xE2\x82", U"ж\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unicode::Decode(c.bytes), c.decoded) << c.bytes;
    EXPECT_EQ(unicode::Length(c.bytes), c.decoded.size()) << c.bytes;
  }
  // Case mapping writes the replacement as the bytes EF BF BD instead of passing the bad byte
  // through, and still maps the letter after it.
  EXPECT_EQ(unicode::ToUpper("\xFF" "a"), "\xEF\xBF\xBD" "A");
  // A surrogate and a value past U+10FFFF have no UTF-8 form, so Encode replaces each of them.
  EXPECT_EQ(unicode::Encode(std::u32string{char32_t{0xD800}, char32_t{0x110000}, U'a'}), "\xEF\xBF\xBD\xEF\xBF\xBD" "a");
}

}  // namespace
