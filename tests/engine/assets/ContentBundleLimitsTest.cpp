/*
 * Builds small zip archives in memory and checks that ContentBundle::FromBytes refuses a whole
 * archive for one bad entry name, too many entries or too much unpacked data. Each refusal must
 * return null and log its reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentBundle.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/game/resources/ZipBytes.h"

namespace {

using engine::ContentBundle;
using Entries = std::vector<testing_support::ZipEntry>;

// Archives come from outside; one that could mislead a reader or exhaust memory is refused whole.
class ContentBundleLimitsTest : public ::testing::Test {
 protected:
  // Four entries and 100 unpacked bytes, low enough for tiny archives to reach. The limits are
  // static, so TearDown puts the defaults back for other tests.
  void SetUp() override { ContentBundle::SetLimits({4, 100}); }
  void TearDown() override { ContentBundle::SetLimits({}); }
};

TEST_F(ContentBundleLimitsTest, EntryNamesMustBePlainRelativePaths) {
  struct Case {
    std::string entry;
    bool accepted;
  };
  // Names are judged segment by segment: "..." is an ordinary name, while "." and ".." are refused
  // wherever they stand. An empty segment is accepted only at the end, as in "pics/".
  const Case cases[] = {
      {"Game.json", true},  {"pics/a.png", true}, {"pics/", true},   {"...", true},
      {"../x", false},      {"pics/../../x", false}, {"/etc/x", false}, {"a\\..\\x", false},
      {"./Game.json", false}, {"pics//a.png", false}, {"pics/./a", false},
  };
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    // With the record there are two entries, well within the limit of four, so only the name can
    // cause a refusal.
    auto bundle = ContentBundle::FromBytes(testing_support::ZipBytes({{"record.json", "{}"}, {c.entry, "x"}}), "b");
    EXPECT_EQ(bundle != nullptr, c.accepted) << c.entry;
    EXPECT_EQ(log.Contains("is not a plain path"), !c.accepted) << c.entry;
  }
}

TEST_F(ContentBundleLimitsTest, EntryCountAndUnpackedSizeHaveLimits) {
  struct Case {
    std::string what;
    Entries entries;
    bool accepted;
    std::string logged;
  };
  // The first case sits exactly on both limits and must pass, so the limits are inclusive: 4
  // entries pass and 5 fail, 100 bytes pass and 101 fail.
  const std::vector<Case> cases = {
      {"at both limits", {{"a", std::string(100, 'a')}, {"b", ""}, {"c", ""}, {"d", ""}}, true, ""},
      {"one entry too many", {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}}, false, "5 entries, more than 4"},
      // Deflated, the entry is a few bytes: only its unpacked size counts.
      {"one byte too large", {{"a", std::string(101, '\0')}}, false, "'a' unpacks to more than 100 bytes"},
  };
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    const std::string bytes = testing_support::ZipBytes(c.entries);
    auto fromBytes = ContentBundle::FromBytes(bytes, "b");
    EXPECT_EQ(fromBytes != nullptr, c.accepted) << c.what;
    if (!c.accepted) EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  }
}

}  // namespace
