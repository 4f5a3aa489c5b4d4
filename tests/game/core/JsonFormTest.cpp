#include "game/core/JsonForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/content/GameMode.h"
#include "game/content/Level.h"

namespace game {

// One field of each integer kind a record may hold.
struct JsonFormNumbers {
  int small = 7;
  std::int64_t wide = 7;
  std::uint32_t count = 7;
  GameMode mode = GameMode::Pixel;
};

template <>
struct JsonForm<JsonFormNumbers> {
  static constexpr auto members =
      std::make_tuple(Member("small", &JsonFormNumbers::small), Member("wide", &JsonFormNumbers::wide),
                      Member("count", &JsonFormNumbers::count), Member("mode", &JsonFormNumbers::mode));
};

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kWideMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kWideMin = std::numeric_limits<std::int64_t>::min();
constexpr std::uint32_t kCountMax = std::numeric_limits<std::uint32_t>::max();

struct NumberCase {
  const char* number;  // as written in the file, given to every field
  int small;
  std::int64_t wide;
  std::uint32_t count;
  std::int32_t mode;
};

// The strict reading of content and settings files: a number beyond a field's range reads as the
// nearest bound (a plain conversion is undefined for a double, and wraps for a wider integer);
// numbers in range read as they always did, fractions cut towards zero.
TEST(JsonFormRead, NumbersBeyondAFieldsRangeReadAsTheNearestBound) {
  const NumberCase cases[] = {
      {"1e300", kIntMax, kWideMax, kCountMax, kIntMax},
      {"-1e300", kIntMin, kWideMin, 0, kIntMin},
      {"1e19", kIntMax, kWideMax, kCountMax, kIntMax},
      {"-9.3e18", kIntMin, kWideMin, 0, kIntMin},
      {"4294967297", kIntMax, 4294967297, kCountMax, kIntMax},
      {"-4294967297", kIntMin, -4294967297, 0, kIntMin},
      {"18446744073709551615", kIntMax, kWideMax, kCountMax, kIntMax},
      {"-9223372036854775808", kIntMin, kWideMin, 0, kIntMin},
      {"2147483648.5", kIntMax, 2147483648, 2147483648u, kIntMax},
      {"-1", -1, -1, 0, -1},
      // In range: as before.
      {"3.7", 3, 3, 3, 3},
      {"-3.7", -3, -3, 0, -3},
      {"2147483647", kIntMax, kIntMax, 2147483647u, kIntMax},
      {"-2147483648", kIntMin, kIntMin, 0, kIntMin},
      {"0", 0, 0, 0, 0},
  };
  for (const NumberCase& c : cases) {
    const std::string n = c.number;
    const auto read = JsonCodec::Read<JsonFormNumbers>(
        Json::parse(R"({"small": )" + n + R"(, "wide": )" + n + R"(, "count": )" + n + R"(, "mode": )" + n + "}"));
    EXPECT_EQ(read.small, c.small) << n;
    EXPECT_EQ(read.wide, c.wide) << n;
    EXPECT_EQ(read.count, c.count) << n;
    EXPECT_EQ(static_cast<std::int32_t>(read.mode), c.mode) << n;
  }
}

TEST(JsonFormRead, OtherValuesForIntegersReadAsBefore) {
  EXPECT_EQ(JsonCodec::Read<JsonFormNumbers>(Json::parse(R"({"small": true})")).small, 1);
  for (const char* wrong : {R"({"small": "3"})", R"({"mode": false})", R"({"mode": [1]})", R"({"count": {}})"}) {
    EXPECT_THROW(JsonCodec::Read<JsonFormNumbers>(Json::parse(wrong)), Json::exception) << wrong;
  }
}

// The nested path a content file takes: a level inside the list of a category.
TEST(JsonFormRead, AHugeNumberInALevelReadsAsTheBound) {
  const auto levels = JsonCodec::Read<std::vector<Level>>(
      Json::parse(R"([{"index": 1e300, "gameType": -1e300, "reward": 5e9, "rightAnswer": "dog"}])"));
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].index, kIntMax);
  EXPECT_EQ(static_cast<std::int32_t>(levels[0].gameType), kIntMin);
  EXPECT_EQ(levels[0].reward, kIntMax);
  EXPECT_EQ(levels[0].rightAnswer, "dog");
}

}  // namespace
}  // namespace game
