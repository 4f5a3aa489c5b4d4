#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

struct IntFieldCase {
  const char* name;
  const char* value;  // the field's JSON text
  int expected;       // with the fallback 7
};

void PrintTo(const IntFieldCase& c, std::ostream* out) { *out << c.name << ": " << c.value; }

// An int field of a template reads any JSON number, but one no int can hold is refused like a
// string would be, instead of being converted (undefined for floats, wrapped for integers).
class TemplateIntFieldTest : public ::testing::TestWithParam<IntFieldCase> {};

TEST_P(TemplateIntFieldTest, ReadsInRangeNumbersAndRefusesTheRest) {
  const Json fields = Json::parse(std::string(R"({"count": )") + GetParam().value + "}");
  EXPECT_EQ(fields::Int(fields, "count", 7), GetParam().expected);
}

const IntFieldCase kIntFieldCases[] = {
    {"Integer", "42", 42},
    {"Negative", "-3", -3},
    {"FractionDropsTowardZero", "2.9", 2},
    {"NegativeFractionDropsTowardZero", "-2.9", -2},
    {"LargestInt", "2147483647", 2147483647},
    {"SmallestInt", "-2147483648", -2147483647 - 1},
    {"LargestIntAsFloat", "2147483647.5", 2147483647},
    {"SmallestIntAsFloat", "-2147483648.9", -2147483647 - 1},
    {"JustPastTheLargest", "2147483648", 7},
    {"JustPastTheSmallest", "-2147483649", 7},
    {"FloatPastTheLargest", "2147483648.0", 7},
    {"HugeFloat", "1e300", 7},
    {"HugeNegativeFloat", "-1e300", 7},
    {"HugeUnsigned", "18446744073709551615", 7},
    {"HugeNegative", "-9223372036854775808", 7},
    {"NotANumber", "\"12\"", 7},
    {"Null", "null", 7},
};

INSTANTIATE_TEST_SUITE_P(Values, TemplateIntFieldTest, ::testing::ValuesIn(kIntFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
