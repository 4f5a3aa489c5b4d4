#include "engine/core/DecimalText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  if (!std::isfinite(value) || value == 0) return value;
  const double exact = value;
  // For each count of significant digits, the correctly rounded decimal (the nearest; printf breaks a
  // tie to even, as the shortest form does), else one of its two neighbours in the last digit: next
  // to a power of two the gap below is half the gap above, so only a neighbour may read back. Both
  // neighbours never do unless the rounded one between them does too.
  for (int digits = 1; digits <= 9; ++digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, exact);
    char* exponentMark = std::strchr(text, 'e');
    const int exponent = std::atoi(exponentMark + 1) - (digits - 1);
    *exponentMark = '\0';
    std::string mantissa = text;
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    const long long rounded = std::atoll(mantissa.c_str());
    for (long long candidate : {rounded, rounded - 1, rounded + 1}) {
      std::snprintf(text, sizeof text, "%llde%d", candidate, exponent);
      if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
  }
  return exact;
}

}  // namespace engine
