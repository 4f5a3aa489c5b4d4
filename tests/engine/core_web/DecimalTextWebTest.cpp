#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/DecimalText.h"

namespace {

template <class Number>
std::optional<Number> FromChars(const std::string& text) {
  Number value{};
  auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || next != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class Number>
std::optional<Number> Parsed(const std::string& text) {
  Number value{};
  if (!engine::ParseDecimal(text, value)) return std::nullopt;
  return value;
}

double ToCharsShortest(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

// Same verdict and same value as from_chars, NaN compared as NaN.
template <class Number>
void ExpectSameAsFromChars(const std::string& text) {
  const std::optional<Number> expected = FromChars<Number>(text);
  const std::optional<Number> actual = Parsed<Number>(text);
  ASSERT_EQ(expected.has_value(), actual.has_value()) << "'" << text << "'";
  if (!expected) return;
  if (std::isnan(*expected)) {
    EXPECT_TRUE(std::isnan(*actual)) << "'" << text << "'";
  } else {
    EXPECT_EQ(*expected, *actual) << "'" << text << "'";
  }
}

TEST(DecimalTextWebTest, ReadsWhatFromCharsReadsAndRefusesWhatItRefuses) {
  const std::vector<std::string> texts = {
      "0",    "1",     "-1",    "0.25",  "-0.5", ".5",   "5.",   "1e3",  "1E3",    "2.5e-3", "-7.125e+2",
      "3.4e38", "1e39", "1e400", "-1e400", "inf", "-inf", "infinity", "nan", "",    "+1",     " 1",
      "1 ",   "0x10", "0x1p3", "1e",    "e3",   "-",    ".",    "1..2", "1,5",  "12abc",  "٣"};
  for (const std::string& text : texts) {
    ExpectSameAsFromChars<double>(text);
    ExpectSameAsFromChars<float>(text);
  }
}

// Below 2^24 both give the same double. Above it floats are whole numbers, and to_chars writes one in
// full where that is no longer than its scientific form (164697063424, not 1.6469706e+11): a different
// double, but the same float, which is all a stored record needs.
TEST(DecimalTextWebTest, ShortestDoubleReadsBackAsTheFloatAndMatchesToCharsBelowTwoToTheTwentyFour) {
  std::vector<float> values = {0.0f,    -0.0f,   0.15f,  0.1f,   1.0f / 3.0f, 100.0f, 1e-7f, 3.4028235e38f,
                               1.17549435e-38f, 16777216.0f, 16777217.0f, 0.3f, 2.5f, -123.456f};
  // Powers of two sit where the gap between floats halves, the case shortest printing gets wrong most.
  for (int exponent = -126; exponent <= 127; ++exponent) values.push_back(std::ldexp(1.0f, exponent));
  std::mt19937 random(20261224);
  std::uniform_int_distribution<std::uint32_t> bits;
  while (values.size() < 300'000) {
    const float value = std::bit_cast<float>(bits(random));
    if (std::isfinite(value) && std::fpclassify(value) != FP_SUBNORMAL) values.push_back(value);
  }
  int mismatches = 0;
  for (float value : values) {
    const double shortest = engine::ShortestDouble(value);
    const bool same = static_cast<float>(shortest) == value &&
                      (std::fabs(value) >= 16777216.0f || shortest == ToCharsShortest(value));
    if (!same && ++mismatches <= 5) ADD_FAILURE() << "float " << std::hexfloat << value;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
