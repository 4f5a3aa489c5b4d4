/*
 * Parses decimal text and finds a float's shortest double with the standard charconv functions; a
 * parse must use up the whole text, or out stays untouched.
 */
#include "engine/core/DecimalText.h"

#include <charconv>
#include <system_error>

namespace engine {
namespace {

template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  Number value{};
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out) { return ParseWhole(text, out); }
bool ParseDecimal(std::string_view text, float& out) { return ParseWhole(text, out); }

double ShortestDouble(float value) {
  char text[32];
  // The fewest digits that read back as the same float are written, so 0.1f gives 0.1, not
  // 0.10000000149011612.
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

}  // namespace engine
