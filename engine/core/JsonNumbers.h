#pragma once

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Json.h"

// Integers from JSON numbers of any size. A plain cast of an out-of-range number is undefined (a
// double) or wraps (a wider integer); fractions drop toward zero as a cast would.
namespace engine::json {

// Whether the number, fraction dropped, lies within T's range.
template <class T>
bool FitsInteger(const Json& number) {
  constexpr T low = std::numeric_limits<T>::min();
  constexpr T high = std::numeric_limits<T>::max();
  if (number.is_number_float()) {
    const double value = number.get<double>();
    return value > static_cast<double>(low) - 1.0 && value < static_cast<double>(high) + 1.0;
  }
  if (number.is_number_unsigned()) return !std::cmp_greater(number.get<std::uint64_t>(), high);
  const auto value = number.get<std::int64_t>();
  return !std::cmp_less(value, low) && !std::cmp_greater(value, high);
}

// The number as a T; one beyond T's range reads as the nearest bound (NaN as the lowest).
template <class T>
T SaturatedInteger(const Json& number) {
  constexpr T low = std::numeric_limits<T>::min();
  constexpr T high = std::numeric_limits<T>::max();
  if (number.is_number_float()) {
    const double value = number.get<double>();
    if (!(value > static_cast<double>(low))) return low;
    if (value >= static_cast<double>(high)) return high;
    return static_cast<T>(value);
  }
  if (number.is_number_unsigned()) {
    const auto value = number.get<std::uint64_t>();
    return std::cmp_greater(value, high) ? high : static_cast<T>(value);
  }
  const auto value = number.get<std::int64_t>();
  if (std::cmp_less(value, low)) return low;
  if (std::cmp_greater(value, high)) return high;
  return static_cast<T>(value);
}

}  // namespace engine::json
