/*
 * Checks two helpers that work on raw JSON text. ParseSaturating must agree with Json::parse
 * wherever a double can hold the number, and otherwise clamp to the largest double of that sign.
 * MemberTextSizes must give the length of each top-level member's value exactly as written.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Json;
using engine::json::MemberTextSizes;
using engine::json::ParseSaturating;

constexpr double kLargest = std::numeric_limits<double>::max();

TEST(JsonTextTest, NumbersInRangeReadExactlyAsTheParserReadsThem) {
  for (const std::string& number : std::vector<std::string>{"0", "-0", "7", "-7", "0.1", "2.5e10", "1e308", "-1e308", "1.7976931348623157e308", "4.9e-324", "1e-400",
        "9223372036854775807", "-9223372036854775808", "18446744073709551615", "123456789012345678901234567890",
        "1" + std::string(308, '0')}) {
    SCOPED_TRACE(number);
    const std::string text = R"({"n": [)" + number + "]}";
    const Json read = ParseSaturating(text);
    const Json parsed = Json::parse(text);
    EXPECT_EQ(read, parsed);
    // Equality alone would let 1 and 1.0 pass as the same; the dumped text tells an integer from a
    // float.
    EXPECT_EQ(read.dump(), parsed.dump()) << "the same kind of number, too";
  }
}

TEST(JsonTextTest, NumbersBeyondADoubleReadAsTheLargestOfTheirSign) {
  struct Case {
    std::string number;
    double value;
  };
  // Overflow comes by exponent and by sheer digit count: 0.5e310 is 5e309, and 309 nines come to
  // about 1e309, both past the limit of roughly 1.8e308.
  const Case cases[] = {
      {"1e400", kLargest},          {"-1e400", -kLargest},        {"1E+400", kLargest},
      {"0.5e310", kLargest},        {"1" + std::string(400, '0'), kLargest},
      {"-" + std::string(309, '9') + ".5", -kLargest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const Json read = ParseSaturating(R"({"before": 1, "n": )" + c.number + R"(, "after": "1e400"})");
    EXPECT_EQ(read["n"].get<double>(), c.value);
    EXPECT_EQ(read["before"], 1);
    EXPECT_EQ(read["after"], "1e400") << "a string is no number";
  }
  EXPECT_TRUE(ParseSaturating("[1e400,", nullptr, false).is_discarded()) << "broken text stays broken";
}

TEST(JsonTextTest, MemberTextSizesMeasureEachValueAsWritten) {
  // The brackets inside the string "}]," must not end the value of a, and the space before the
  // comma after it is not counted.
  const auto sizes = MemberTextSizes(R"( { "a" : [1, {"b": "}],"}] , "c\"d":"x",
      "e": {
        "f": true
      }
  })");
  EXPECT_EQ(sizes.at("a"), std::string(R"([1, {"b": "}],"}])").size());
  // The key is looked up unescaped, while the size of "x" includes its quotes.
  EXPECT_EQ(sizes.at("c\"d"), 3u);
  EXPECT_EQ(sizes.at("e"), std::string("{\n        \"f\": true\n      }").size());
  // The nested b and f get no entries of their own.
  EXPECT_EQ(sizes.size(), 3u);
}

TEST(JsonTextTest, MemberTextSizesSkipAByteOrderMark) {
  const std::string text = "\xEF\xBB\xBF {\"a\": [1, 2]}";
  ASSERT_TRUE(Json::parse(text).is_object());
  EXPECT_EQ(MemberTextSizes(text).at("a"), 6u);
}

}  // namespace
