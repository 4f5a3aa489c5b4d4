/*
 * Checks the way from the desktop's locale variables to one of the offered languages. Each case
 * puts LC_ALL, LC_MESSAGES and LANG into the environment, lets SystemLocale read them and hands
 * the result to LanguageOfLocale with the offered list. The answer is a language's filename, or
 * empty if none fits. The environment belongs to the whole process, so the variables are removed
 * after each case. The last test passes locale names directly and needs no environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/SystemLocale.h"
#include "game/core/SystemLanguage.h"

namespace {

struct LocaleCase {
  const char* lcAll;  // null: not set
  const char* lcMessages;
  const char* lang;
  const char* language;  // the offered language chosen; "" for none
  friend void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << "LC_ALL=" << (c.lcAll ? c.lcAll : "-") << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "-")
         << " LANG=" << (c.lang ? c.lang : "-");
  }
};

// Keeps unset and empty apart: null removes the variable, while "" sets it to an empty value. The
// 1 makes setenv replace an existing value.
void SetOrClear(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

// Only the filename is filled in. The last test relies on the order, with german at index 1.
std::vector<game::Localization> Offered() {
  std::vector<game::Localization> offered;
  for (const char* filename : {"english", "german", "french", "spanish", "russian"}) {
    game::Localization localization;
    localization.filename = filename;
    offered.push_back(localization);
  }
  return offered;
}

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void TearDown() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  }
};

// The desktop's locale variables, read in POSIX order, name the language offered first.
TEST_P(SystemLanguageTest, TheSystemLocaleNamesTheOfferedLanguage) {
  const LocaleCase& c = GetParam();
  // All three are written or cleared in every case, so values from the shell that runs the tests
  // cannot decide the result.
  SetOrClear("LC_ALL", c.lcAll);
  SetOrClear("LC_MESSAGES", c.lcMessages);
  SetOrClear("LANG", c.lang);
  EXPECT_EQ(game::LanguageOfLocale(engine::platform::SystemLocale(), Offered()), c.language);
}

// Region, encoding, modifier and letter case do not change the language: "DE_at" gives german and
// "es_ES@euro" spanish. An empty variable is passed over, so {"", "", "fr_FR.UTF-8"} gives french,
// but "C" in LC_ALL counts as set and hides the German LANG.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageTest,
    ::testing::Values(LocaleCase{nullptr, nullptr, "de_DE.UTF-8", "german"},
                      LocaleCase{nullptr, nullptr, "ru", "russian"},
                      LocaleCase{nullptr, nullptr, "fr_FR.UTF-8", "french"},
                      LocaleCase{nullptr, nullptr, "es_ES@euro", "spanish"},
                      LocaleCase{nullptr, nullptr, "en_GB.UTF-8", "english"},
                      LocaleCase{nullptr, nullptr, "fr-CA", "french"},
                      LocaleCase{nullptr, nullptr, "DE_at", "german"},
                      LocaleCase{nullptr, nullptr, "C", ""},
                      LocaleCase{nullptr, nullptr, "C.UTF-8", ""},
                      LocaleCase{nullptr, nullptr, "POSIX", ""},
                      LocaleCase{nullptr, nullptr, "ja_JP.UTF-8", ""},
                      LocaleCase{nullptr, nullptr, "", ""},
                      LocaleCase{nullptr, nullptr, nullptr, ""},
                      LocaleCase{"ru_RU.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "russian"},
                      LocaleCase{nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "spanish"},
                      LocaleCase{"", "", "fr_FR.UTF-8", "french"},
                      LocaleCase{"C", nullptr, "de_DE.UTF-8", ""}));

// A language the build does not offer is never named, even when the system speaks it.
TEST(SystemLanguageOffer, OnlyAnOfferedLanguageIsNamed) {
  std::vector<game::Localization> offered = Offered();
  offered.erase(offered.begin() + 1);  // no german
  // The same locale gives german with the full list; without it the answer is empty, not another
  // offered language.
  EXPECT_EQ(game::LanguageOfLocale("de_DE.UTF-8", offered), "");
  EXPECT_EQ(game::LanguageOfLocale("ru_RU.UTF-8", offered), "russian");
}

}  // namespace
