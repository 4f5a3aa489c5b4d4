/*
 * Checks the text helpers by calling them on fixed inputs and comparing the results. The
 * placeholder tests all go through one rendering call, which takes a text, the key that text
 * belongs to if it has one, a table of texts and a category name. Most of them share a small
 * table, while the one about runaway growth builds its own. The last two tests cover capitalizing
 * and the printable names of theme colours.
 */
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/services/ThemeColor.h"
#include "game/services/Utils.h"

namespace game {
namespace {

// The entries depend on each other on purpose: one text contains another's placeholder, one
// contains its own, and yes and no form a loop.
const LocalizedTextTable kTexts = {
    {LocalizationItemType::coins, "coins"},
    {LocalizationItemType::get, "Get {{coins}}"},
    {LocalizationItemType::buy_for, "{{buy_for}} twice"},
    {LocalizationItemType::yes, "{{no}}"},
    {LocalizationItemType::no, "{{yes}}"},
};

struct MustacheCase {
  const char* text;
  // The key whose text is being rendered; a placeholder naming it comes out empty, which is what
  // ends a loop.
  std::optional<LocalizationItemType> key;
  const char* expected;
};

TEST(RenderMustache, ExpandsPlaceholders) {
  const MustacheCase cases[] = {
      {"Plain text", std::nullopt, "Plain text"},
      {"Get {{coins}}!", std::nullopt, "Get coins!"},
      {"Get {{COINS}}!", std::nullopt, "Get coins!"},
      {"{{xyz}}gone", std::nullopt, "gone"},
      {"{{get}} now", std::nullopt, "Get coins now"},  // expanded in turn
      {"Help with «{{category}}»", std::nullopt, "Help with «Tiere»"},
      {"{{Category}}", std::nullopt, "Tiere"},
      {"{{buy_for}} twice", LocalizationItemType::buy_for, " twice"},  // never its own key
      {"{{no}}", LocalizationItemType::yes, ""},  // two texts naming each other end at the rendered key
      {"{{play_button}}", std::nullopt, ""},  // a key without a text
      {"{{coins}} and {{coins}}", std::nullopt, "coins and coins"},
      {"open {{ only", std::nullopt, "open {{ only"},
      {"}} {{coins}}", std::nullopt, "}} coins"},
  };
  for (const MustacheCase& c : cases) {
    EXPECT_EQ(Utils::RenderMustache(c.text, c.key, kTexts, "Tiere"), c.expected) << c.text;
  }
}

// The rendered key is coins, which is no part of the yes and no loop, so the key check alone
// cannot stop it. The loop's text must vanish, the rest must stay, and exactly one line is logged.
TEST(RenderMustache, TextsNamingEachOtherWithoutTheRenderedKeyStillEnd) {
  testing_support::LogCapture log;
  EXPECT_EQ(Utils::RenderMustache("{{yes}}!", LocalizationItemType::coins, kTexts, ""), "!");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RenderMustache, TextsThatMultiplyEachOtherEndAtOnce) {
  // Each expansion brings two hundred more placeholders: dropping what is left one by one, each time
  // moving the whole text, would take minutes.
  std::string yes, no;
  // Two expansions deep this is already 200 * 200 = 40,000 placeholders.
  for (int i = 0; i < 200; ++i) yes += "{{no}}", no += "{{yes}}";
  const LocalizedTextTable texts = {{LocalizationItemType::yes, yes}, {LocalizationItemType::no, no}};
  testing_support::LogCapture log;
  EXPECT_EQ(Utils::RenderMustache("a{{yes}}b", LocalizationItemType::coins, texts, ""), "ab");
  EXPECT_EQ(Utils::RenderMustache("{{yes}}{{{no}}!", LocalizationItemType::coins, texts, ""), "!");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Capitalize, UpperCasesTheFirstLetterOnly) {
  // Covers letters of more than one byte, a digit, a letter that is expected to stay as it is, and
  // a byte that is not valid UTF-8 and must come through unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"settings", "Settings"}, {"ärger", "Ärger"}, {"жук и кот", "Жук и кот"}, {"ßtraße", "ßtraße"},
      {"1st place", "1st place"}, {"\xff rest", "\xff rest"}, {"Already", "Already"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::Capitalize(text), expected) << text;
}

TEST(ThemeColorEnum, NamesForMessages) {
  EXPECT_EQ(ToString(ThemeColorEnum::Decorative), "Decorative");
  EXPECT_EQ(ToString(ThemeColorEnum::Primary), "Primary");
  // A value without a name gives an empty string.
  EXPECT_EQ(ToString(static_cast<ThemeColorEnum>(10)), "");
}

}  // namespace
}  // namespace game
