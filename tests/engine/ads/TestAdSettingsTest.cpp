/*
 * Checks how the text of ad-network.json becomes a TestAdSettings, first by parsing strings from a
 * table and then through a real file read by Initialize. Each table row holds the text, the
 * settings expected from it and the members that warnings should name, and one parameterised test
 * runs them all. A member with a wrong type or a value out of range falls back alone, while text
 * that cannot be read as a JSON object gives up every member.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ads/TestAdSettings.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine::ads {
namespace {

struct SettingsCase {
  const char* name;
  const char* text;
  TestAdSettings expected;
  std::vector<const char*> rejected;  // the members the warnings name, in order; "" for the whole file
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name << ": " << c.text; }
}  // namespace

// Stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// which does not search an unnamed namespace nested in the type's own.
void PrintTo(const TestAdSettings& s, std::ostream* out) {
  *out << "{fillRate " << s.fillRate << ", loadSeconds " << s.loadSeconds << ", countdownSeconds " << s.countdownSeconds
       << ", failInitialization " << s.failInitialization << ", failShows " << s.failShows << ", bannerHideSeconds "
       << s.bannerHideSeconds << ", dataPageUrl \"" << s.dataPageUrl << "\"}";
}

namespace {

// Starts from the defaults and applies one change, so a row names just the members that differ.
// The lambdas passed in capture nothing, which lets them convert to a plain function pointer.
TestAdSettings With(void (*change)(TestAdSettings&)) {
  TestAdSettings settings;
  change(settings);
  return settings;
}

// Warnings are expected in the parser's own member order, not the order of the text: "OutOfRange"
// writes loadSeconds last, yet its warning comes second.
const SettingsCase kCases[] = {
    {"EmptyObject", "{}", {}, {}},
    {"EveryMember",
     R"({"fillRate": 0.25, "loadSeconds": 2, "countdownSeconds": 0, "failInitialization": true,
         "failShows": true, "bannerHideSeconds": 7.5, "dataPageUrl": "https://example.org/me"})",
     {0.25, 2, 0, true, true, 7.5, "https://example.org/me"},
     {}},
    {"UnknownMembersAreIgnored", R"({"colour": "red", "fillRate": 0})", With([](TestAdSettings& s) { s.fillRate = 0; }),
     {}},
    {"BrokenJson", R"({"fillRate": 0.5, "failShows": tru)", {}, {""}},
    {"NotAnObject", "[0.5, true]", {}, {""}},
    {"EmptyFile", "", {}, {""}},
    {"WrongTypes", R"({"fillRate": "half", "loadSeconds": 0.2, "failShows": 1, "dataPageUrl": 3, "countdownSeconds": null})",
     With([](TestAdSettings& s) { s.loadSeconds = 0.2; }),
     {"fillRate", "countdownSeconds", "failShows", "dataPageUrl"}},
    {"OutOfRange",
     R"({"fillRate": 1.5, "countdownSeconds": -1, "failInitialization": true, "bannerHideSeconds": -0.1, "loadSeconds": -5})",
     With([](TestAdSettings& s) { s.failInitialization = true; }),
     {"fillRate", "loadSeconds", "countdownSeconds", "bannerHideSeconds"}},
    {"EdgesOfTheRanges", R"({"fillRate": 1, "loadSeconds": 0, "bannerHideSeconds": 1e300})",
     With([](TestAdSettings& s) {
       s.loadSeconds = 0;
       // A huge value that still fits a double is accepted as it is. The 1e999 of the next row
       // does not fit, and that spoils the whole text rather than one member.
       s.bannerHideSeconds = 1e300;
     }),
     {}},
    {"NumberTooLargeForJson", R"({"loadSeconds": 1e999})", {}, {""}},
};

class SettingsTextTest : public ::testing::TestWithParam<SettingsCase> {};

// Every member falls back on its own; a broken file falls back whole, with one line.
TEST_P(SettingsTextTest, BadMembersTakeTheirDefaultWithOneWarningEach) {
  const SettingsCase& c = GetParam();
  const TestAdSettingsReading reading = ParseTestAdSettings(c.text);
  EXPECT_EQ(reading.settings, c.expected);
  // Has to stop the test on a mismatch, since the loop below indexes the warnings by the length of
  // the expected list.
  ASSERT_EQ(reading.warnings.size(), c.rejected.size()) << (reading.warnings.empty() ? "" : reading.warnings.front());
  for (size_t i = 0; i < c.rejected.size(); ++i) {
    EXPECT_NE(reading.warnings[i].find("\"ad-network.json\""), std::string::npos) << reading.warnings[i];
    EXPECT_NE(reading.warnings[i].find(c.rejected[i]), std::string::npos) << reading.warnings[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTextTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

using SettingsFileTest = testing::AdsTest;

// The file is read again at every Initialize: no file is silent, a bad member says so once.
TEST_F(SettingsFileTest, ReadAtEveryInitialize) {
  Start();
  Net().Initialize("1", false, &listener);
  EXPECT_EQ(Net().settings(), TestAdSettings{});

  WriteSettings(R"({"countdownSeconds": 2, "fillRate": -3})");
  ExpectWarning("\"ad-network.json\": fillRate must be a number from 0 to 1; it stays 1");
  Net().Initialize("1", false, &listener);
  EXPECT_EQ(Net().settings().countdownSeconds, 2);
  // A bad value is replaced by the default, not moved to the nearest limit: -3 gives 1, not 0.
  EXPECT_EQ(Net().settings().fillRate, 1);
  // The count covers both Initialize calls, so it also shows that the first one, made without a
  // file, warned about nothing.
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace engine::ads
