#pragma once

#include <string_view>

namespace engine {

// Decimal numbers read from and written as text alike on every platform. A text reads only when the
// whole of it is one number in the plain form: no leading space or '+', no hexadecimal; a value out
// of the type's range does not read.
bool ParseDecimal(std::string_view text, double& out);
bool ParseDecimal(std::string_view text, float& out);

// The double nearest the shortest decimal that reads back as `value`: 0.15f becomes 0.15, not the
// 0.15000000596046448 of its exact value.
double ShortestDouble(float value);

}  // namespace engine
