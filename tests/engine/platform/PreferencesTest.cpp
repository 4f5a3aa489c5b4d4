/*
 * Checks the preferences store against a real prefs.json in a temporary folder: what survives a
 * restart, how stored numbers become ints, and what happens when the file cannot be written or
 * read. The store's state is static, so the fixture redirects the persistent path and resets the
 * store around each test. Some tests write the file by hand; this must come before the first read
 * after a reset, since that read loads it.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/PreferencesText.h"

using engine::Json;
using engine::Preferences;
namespace files = engine::files;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::OverridePersistentDataPath(folder_.path());
    Preferences::Reset();
  }
  void TearDown() override { Preferences::Reset(); }

  // What a new run of the game would read.
  static void Restart() { Preferences::Reset(); }
  std::string FilePath() const { return folder_ / "prefs.json"; }

  testing_support::TempFolder folder_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  EXPECT_FALSE(Preferences::HasKey("Music"));
  EXPECT_EQ(Preferences::GetInt("Music", 1), 1);
  Preferences::SetInt("Music", 0);
  Preferences::SetString("language", "Русский");
  Preferences::SetInt("gdpr", 1);
  Preferences::DeleteKey("gdpr");

  Restart();
  // The default differs from the stored 0, so a lost value would show up as 1.
  EXPECT_EQ(Preferences::GetInt("Music", 1), 0);
  EXPECT_EQ(Preferences::GetString("language"), "Русский");
  EXPECT_FALSE(Preferences::HasKey("gdpr"));
  EXPECT_EQ(Preferences::GetInt("language", 7), 7) << "a string is not read as an int";
  EXPECT_EQ(Preferences::GetString("Music", "none"), "none") << "an int is not read as a string";

  Preferences::DeleteAll();
  Restart();
  EXPECT_FALSE(Preferences::HasKey("Music"));
  EXPECT_FALSE(Preferences::HasKey("language"));
  EXPECT_FALSE(files::Exists(FilePath() + ".tmp"));
}

TEST_F(PreferencesTest, IntegersBeyondAnIntReadAsTheNearestBound) {
  // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1, and its negative -1.
  // 18446744073709551615 is 2^64 - 1, which would turn into -1 as a signed 64-bit value.
  files::Write(FilePath(), R"({"wide": 4294967297, "low": -4294967297, "top": 18446744073709551615,
                               "fits": -7, "fraction": 2.5})");
  EXPECT_EQ(Preferences::GetInt("wide", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(Preferences::GetInt("low", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(Preferences::GetInt("top", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(Preferences::GetInt("fits", 0), -7);
  EXPECT_EQ(Preferences::GetInt("fraction", 3), 3) << "not an integer: the default";
}

TEST_F(PreferencesTest, FailedWriteKeepsTheOldFileAndTheSessionValue) {
  Preferences::SetInt("rate", 1);
  testing_support::LogCapture log;
  {
    // Even the compact {"rate":2} takes 10 characters, so the second write cannot fit.
    testing_support::FileSizeLimit full(4);
    Preferences::SetInt("rate", 2);
  }
  EXPECT_TRUE(log.Contains("Cannot save preferences"));
  EXPECT_EQ(Preferences::GetInt("rate"), 2);

  // Drops the session's 2, so the 1 read next can only come from the first write.
  Restart();
  EXPECT_EQ(Preferences::GetInt("rate"), 1);
}

// A file that cannot be read is kept aside, as the save is, and a new one is written at the first change.
TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndANewOneWritten) {
  std::string deep1000, deep100000;
  // The brackets balance, so both texts are valid JSON and only their depth makes them unreadable.
  for (const auto& [depth, text] : {std::pair{1000, &deep1000}, std::pair{100000, &deep100000}}) {
    *text = R"({"Music": 0, "x": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
  }
  const std::pair<const char*, std::string> cases[] = {
      {"NoJson", "{ not json"},
      {"NoObject", R"([{"scr": 4}])"},
      {"Truncated", R"({"Music": 0, "langu)"},
      {"Nested1000Deep", deep1000},
      {"Nested100000Deep", deep100000},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(files::Write(FilePath(), text));
    Restart();
    // Capturing starts before the first read, because that read loads the file and logs the
    // message.
    testing_support::LogCapture log;
    // The truncated case holds a complete "Music": 0 before the cut; getting -1 shows that nothing
    // is salvaged from it.
    EXPECT_EQ(Preferences::GetInt("Music", -1), -1);
    EXPECT_TRUE(log.Contains("The preferences file cannot be read; it is kept as " + FilePath() + ".broken"));
    EXPECT_FALSE(files::Exists(FilePath()));
    // Comparing inside EXPECT_TRUE keeps a failure from printing texts of over 200,000 characters.
    // From the second case on, it also shows that a newer broken file replaces the older one.
    EXPECT_TRUE(files::ReadText(FilePath() + ".broken") == text) << "the file is kept as it was";
    Preferences::SetInt("scr", 3);
    Restart();
    EXPECT_EQ(Preferences::GetInt("scr"), 3);
    EXPECT_TRUE(files::ReadText(FilePath() + ".broken") == text) << "the kept file is left alone";
  }
}

// Members the store has no use for stay as they were read, or go: the file never grows as it is rewritten.
TEST_F(PreferencesTest, RewritingTheFileNeverMakesItGrow) {
  // The enclosing object is one level itself, so one bracket fewer puts this member exactly at the
  // nesting limit.
  const std::string nested = std::string(engine::kMaxPreferencesNesting - 1, '[') + "7" +
                             std::string(engine::kMaxPreferencesNesting - 1, ']');
  const Json pretty = Json::parse(R"({"odd": {"list": [1, 2, {"deep": "yes"}], "flag": true}})");
  const std::string stored = R"({"Music": 0, "nested": )" + nested + R"(, "pretty": )" + pretty.dump(4) +
                             R"(, "grows": [1e5], "big": 1e5, "flag": false})";
  ASSERT_TRUE(files::Write(FilePath(), stored));
  for (int write = 0; write < 3; ++write) {
    Preferences::SetInt("Music", write + 1);
    Restart();
    const Json written = Json::parse(*files::ReadText(FilePath()));
    EXPECT_EQ(written["nested"].dump(), nested);
    EXPECT_EQ(written["pretty"], pretty);
    EXPECT_FALSE(written.contains("grows")) << "[1e5] would be written as [100000.0]";
    EXPECT_EQ(written["big"], 1e5) << "a number is a value of the store";
    EXPECT_EQ(written["flag"], false);
    EXPECT_EQ(Preferences::GetInt("Music"), write + 1);
    // The bound covers the whole file against its first size, so growth adding up over the three
    // rewrites would show.
    EXPECT_LE(files::ReadText(FilePath())->size(), stored.size());
  }
}

TEST_F(PreferencesTest, AByteOrderMarkBeforeTheObjectIsNoHarm) {
  ASSERT_TRUE(files::Write(FilePath(), "\xEF\xBB\xBF{\"list\": [1, 2], \"Music\": 0}"));
  EXPECT_EQ(Preferences::GetInt("Music", 1), 0);
  Preferences::SetInt("Music", 1);
  // The exact text pins three things: the mark is gone, the spacing is compact, and members keep
  // the file's order rather than an alphabetical one, where "Music" would come before "list".
  EXPECT_EQ(files::ReadText(FilePath()), R"({"list":[1,2],"Music":1})");
}

// Whole numbers saturate however they are written; a number beyond a double costs only itself.
TEST_F(PreferencesTest, WholeNumbersOfAnySizeReadAsTheNearestBound) {
  // 1e300 fits a double but no int, while 1e400 and the 1 with 400 zeros exceed even a double,
  // whose limit is about 1.8e308. 4.294967297e9 is whole despite its point and exponent.
  files::Write(FilePath(), R"({"e300": 1e300, "e400": 1e400, "minusE400": -1e400, "digits": 1)" +
                               std::string(400, '0') + R"(, "written": 4.294967297e9, "language": "german"})");
  EXPECT_EQ(Preferences::GetString("language"), "german");
  for (const char* key : {"e300", "e400", "digits", "written"}) {
    EXPECT_EQ(Preferences::GetInt(key, 0), std::numeric_limits<int>::max()) << key;
  }
  EXPECT_EQ(Preferences::GetInt("minusE400", 0), std::numeric_limits<int>::min());
  EXPECT_FALSE(files::Exists(FilePath() + ".broken"));
}

}  // namespace
