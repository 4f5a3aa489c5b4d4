/*
 * Checks the two text parsers of the launcher without starting it: command-line arguments into
 * options, and one script line into a command. Both report failure through an error string that is
 * empty on success, so the tests compare that text and the parsed values. The bad cases are
 * tables, where a new case is one more row.
 */
#include <gtest/gtest.h>

#include "engine/app/LaunchOptions.h"
#include "engine/app/ScriptCommand.h"

namespace {

using namespace engine;

TEST(LaunchOptionsTest, ParsesEveryOption) {
  // Each value differs from its default, so an option that was parsed but not stored would be
  // noticed.
  const auto parsed = ParseLaunchOptions({"--headless", "--data-dir", "/tmp/d", "--resources", "/tmp/r", "--seed",
                                          "42", "--frames", "120", "--screenshot", "s.png", "--script", "-",
                                          "--width", "1080", "--height", "1920"});
  ASSERT_EQ(parsed.error, "");
  const LaunchOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.resourcesDir, "/tmp/r");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);

  const auto defaults = ParseLaunchOptions({});
  EXPECT_FALSE(defaults.options.headless);
  EXPECT_FALSE(defaults.options.seed);
  EXPECT_EQ(defaults.options.width, 540);
  EXPECT_EQ(defaults.options.height, 960);
}

TEST(LaunchOptionsTest, RejectsBadArguments) {
  // The full message is compared, including the quoted input. 99999999999 is a whole number above
  // 0 but exceeds the 32-bit limit of 4294967295, and it is refused with the same wording as a
  // negative one. An empty value counts as a missing one.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number of at least 0, not 'ten'"},
      {{"--frames", "-3"}, "--frames needs a whole number of at least 0, not '-3'"},
      {{"--width", "0"}, "--width needs a whole number from 1 to 16384, not '0'"},
      {{"--height", "100000"}, "--height needs a whole number from 1 to 16384, not '100000'"},
      {{"--seed", "99999999999"}, "--seed needs a whole number of at least 0, not '99999999999'"},
      {{"--script", ""}, "--script needs a value"},
      {{"--headles"}, "unknown option '--headles'"},
      {{"--headless", "extra"}, "unknown option 'extra'"},
  };
  for (const auto& [arguments, error] : cases) EXPECT_EQ(ParseLaunchOptions(arguments).error, error) << error;
}

TEST(ScriptLineTest, SplitsWordsQuotesAndComments) {
  // A line has three possible outcomes: a command, nothing at all, or an error such as an unclosed
  // quote.
  struct Case {
    const char* line;
    std::vector<std::string> words;  // empty: no command
    bool error;
  };
  // Quotes keep spaces and '#' as part of a word; outside them '#' starts a comment. The trailing
  // '\r' of a Windows line ending must not become a word.
  const std::vector<Case> cases{
      {"frames 10", {"frames", "10"}, false},
      {"  click   Canvas/Button[1]  \r", {"click", "Canvas/Button[1]"}, false},
      {"click \"Canvas/Play Button\" # the big one", {"click", "Canvas/Play Button"}, false},
      {"dump \"a#b.json\"", {"dump", "a#b.json"}, false},
      {"# a comment", {}, false},
      {"   ", {}, false},
      {"click \"Canvas/Open", {}, true},
  };
  for (const auto& c : cases) {
    const ParsedScriptLine parsed = ParseScriptLine(c.line);
    EXPECT_EQ(!parsed.error.empty(), c.error) << c.line;
    // Name and arguments are joined into one list, which stays empty without a command and so
    // matches the empty rows of the table.
    std::vector<std::string> words;
    if (parsed.command) {
      words.push_back(parsed.command->name);
      words.insert(words.end(), parsed.command->arguments.begin(), parsed.command->arguments.end());
    }
    EXPECT_EQ(words, c.words) << c.line;
  }
}

}  // namespace
