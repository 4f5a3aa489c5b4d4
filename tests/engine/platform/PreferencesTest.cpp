#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <limits>

#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"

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
    testing_support::FileSizeLimit full(4);
    Preferences::SetInt("rate", 2);
  }
  EXPECT_TRUE(log.Contains("Cannot save preferences"));
  EXPECT_EQ(Preferences::GetInt("rate"), 2);

  Restart();
  EXPECT_EQ(Preferences::GetInt("rate"), 1);
}

TEST_F(PreferencesTest, UnreadableFileStartsEmptyAndIsRewritten) {
  ASSERT_TRUE(files::Write(FilePath(), "{ not json"));
  testing_support::LogCapture log;
  EXPECT_EQ(Preferences::GetInt("scr", -1), -1);
  EXPECT_TRUE(log.Contains("Ignoring unreadable preferences"));
  Preferences::SetInt("scr", 3);
  Restart();
  EXPECT_EQ(Preferences::GetInt("scr"), 3);
}

}  // namespace
