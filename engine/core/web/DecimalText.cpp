#include "engine/core/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// The browser build's C++ library has no floating-point from_chars or to_chars; the C library's
// conversions (the "C" locale: the game never sets another) do the work, held to the same form.
namespace engine {
namespace {

// strtod also takes leading space, a '+' and hexadecimal, which the plain form refuses.
bool PlainForm(std::string_view text) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  return text.find_first_of("xX") == std::string_view::npos;
}

template <class Number, class Convert>
bool ParseWhole(std::string_view text, Number& out, Convert convert) {
  if (!PlainForm(text)) return false;
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const Number value = convert(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out) { return ParseWhole(text, out, std::strtod); }
bool ParseDecimal(std::string_view text, float& out) { return ParseWhole(text, out, std::strtof); }

double ShortestDouble(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  // The fewest significant digits that read back as the same float; nine always do.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return std::strtod(text, nullptr);
}

}  // namespace engine
