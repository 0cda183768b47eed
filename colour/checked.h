#pragma once

#include <cstdint>

// Integer types of the colour arithmetic and the conversions that bring a
// wider result back into them. A result that does not fit is an overflow
// failure, never a wrapped value.
namespace colour {

using Integer = std::int16_t;  // channels, counters, offsets
using Long = std::int32_t;     // colours, sums

// An exact integer brought back to 16 or 32 bits.
Integer toInteger(std::int64_t value);
Long toLong(std::int64_t value);

// Nearest integer; a value exactly halfway goes to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -0.5 gives 0). NaN and infinities are returned
// as they are and fail in the conversions below.
double roundHalfEven(double value);

// A fractional value rounded by roundHalfEven() and brought to 16 or 32 bits.
Integer roundToInteger(double value);
Long roundToLong(double value);

}  // namespace colour
