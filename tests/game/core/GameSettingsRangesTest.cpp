/*
 * Checks that clamping moves out-of-range settings to the nearest bound and reports each change in
 * the log. Each table case sets a member by its JSON name, clamps the settings and reads the
 * result back from their written JSON, so one loop serves integer and fractional members alike.
 * The fixture collects log lines above or below Info for the tests to inspect.
 */
#include "game/core/GameSettingsRanges.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

class GameSettingsRangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetSink([this](engine::log::Level level, std::string_view line) {
      if (level != engine::log::Level::Info) logged.emplace_back(line);
    });
  }
  // The sink captures this fixture, so it must be replaced before the fixture is destroyed; a
  // later log line would otherwise be added to a dead vector.
  void TearDown() override { engine::log::SetSink({}); }

  std::vector<std::string> logged;
};

// A value as a player reads it in the log: whole numbers as they are, others without trailing zeros.
std::string Shown(const Json& value) {
  if (value.is_number_integer()) return value.dump();
  // Streaming a float drops the trailing zero that dump would keep, so 1.0 becomes "1" while 12.5
  // stays "12.5".
  std::ostringstream text;
  text << value.get<float>();
  return text.str();
}

struct RangeCase {
  const char* member;
  Json given;
  Json used;
};

TEST_F(GameSettingsRangesTest, EachBoundedMemberIsHeldToItsRangeAndTheClampIsLogged) {
  const RangeCase cases[] = {
      {"startCoins", -5, 0},
      {"startCoins", 2147483647, 2147483647},
      {"fullLettersCount", 100000000, 30},
      {"fullLettersCount", 31, 30},
      {"fullLettersCount", 30, 30},
      {"fullLettersCount", 8, 8},
      {"fullLettersCount", 7, 8},
      {"fullLettersCount", -2147483647 - 1, 8},
      {"addSecondLineAfterXLetters", -1, 0},
      {"addSecondLineAfterXLetters", 0, 0},
      {"coinsMultiplayer", 1, 2},
      {"coinsMultiplayer", 11, 10},
      {"pixelateFirst", 4, 5},
      {"pixelateSecond", 101, 100},
      {"pixelateThird", 0, 5},
      {"finalImage", 1000, 100},
      {"animationSpeed", 0.5, 1.0},
      {"animationSpeed", -4.0, 1.0},
      {"animationSpeed", 12.5, 10.0},
      {"pixelateCost", -1, 0},
      {"erasureCost", -3, 0},
      {"penFrequnecy", 0.01, 0.05},
      {"penFrequnecy", 0.9, 0.5},
      {"penFrequnecy", 0.05, 0.05},
      {"huskFrequnecy", 0, 1},
      {"huskFrequnecy", 11, 10},
      {"gridSize", 1, 2},
      {"gridSize", 11, 10},
      {"aimSpeed", 1.0, 2.0},
      {"aimSpeed", 20.0, 10.0},
      {"plankCost", -20, 0},
      {"firstBet", -1, 0},
      {"secondBet", -1, 0},
      {"thirdBet", -1, 0},
      {"fourthBet", -1, 0},
      {"unlockedAtStart", 0, 1},
      {"mustBeAvailableAtLeast", 0, 1},
      {"unlockedSubCategoriesAtStart", -2, 1},
      {"subCategoriesMustBeAvailableAtLeast", 0, 1},
      // Members the editor leaves unbounded keep any value.
      {"solveTaskCost", -5, -5},
      {"defaultWinReward", 0, 0},
      {"bannerEachLevel", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.given.dump());
    // The sink keeps appending for the whole test, so lines from the previous case must go before
    // this one is counted.
    logged.clear();
    // The object has a single member; the others keep their new-record values, which are in range,
    // so at most this one can be logged.
    GameSettings settings = Json{{c.member, c.given}}.get<GameSettings>();
    ClampToEditorRanges(settings);
    const Json written = Json::parse(settings.ToString());
    EXPECT_FLOAT_EQ(written[c.member].get<float>(), c.used.get<float>());
    // A value already in range, including one exactly on a bound such as 30 for fullLettersCount,
    // must pass without a log line.
    if (c.given == c.used) {
      EXPECT_TRUE(logged.empty()) << logged.front();
      continue;
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.member), std::string::npos) << logged[0];
    // The surrounding spaces demand the whole number: without them, a search for 1 would also
    // match inside 10.
    EXPECT_NE(logged[0].find(" " + Shown(c.given) + " "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(Shown(c.used)), std::string::npos) << logged[0];
  }
}

// Defaults must pass unchanged and unlogged. The log is therefore still empty when three members
// are set to 0, and the final count belongs to the second clamp alone.
TEST_F(GameSettingsRangesTest, ANewRecordIsInRangeAndEveryOffendingMemberIsLoggedOnce) {
  GameSettings settings;
  ClampToEditorRanges(settings);
  EXPECT_EQ(settings.ToString(), GameSettings{}.ToString());
  EXPECT_TRUE(logged.empty());

  settings.fullLettersCount = 0;
  settings.gridSize = 0;
  settings.aimSpeed = 0;
  ClampToEditorRanges(settings);
  EXPECT_EQ(logged.size(), 3u);
}

}  // namespace
}  // namespace game
