/*
 * Narrows 64-bit integers and doubles to Integer or Long, failing with Overflow when the result is
 * out of range; doubles are first rounded to the nearest whole number, ties to even.
 */
#include "colour/checked.h"

#include <cmath>
#include <limits>

#include "colour/failure.h"

namespace colour {
namespace {

template <typename Int>
Int narrow(std::int64_t value) {
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        fail(FailureKind::Overflow);
    }
    return static_cast<Int>(value);
}

template <typename Int>
Int narrow(double value) {
    // Rounding precedes the range test, so a fraction just past a limit that rounds back onto it
    // is still accepted.
    const double rounded = roundHalfEven(value);
    // The comparisons are false for NaN, which therefore fails too.
    if (!(rounded >= std::numeric_limits<Int>::min() &&
          rounded <= std::numeric_limits<Int>::max())) {
        fail(FailureKind::Overflow);
    }
    return static_cast<Int>(rounded);
}

}  // namespace

Integer toInteger(std::int64_t value) {
    return narrow<Integer>(value);
}
Long toLong(std::int64_t value) {
    return narrow<Long>(value);
}
Integer roundToInteger(double value) {
    return narrow<Integer>(value);
}
Long roundToLong(double value) {
    return narrow<Long>(value);
}

double roundHalfEven(double value) {
    // Infinities and NaN come back unchanged, and narrow's range test then refuses them.
    if (!std::isfinite(value)) {
        return value;
    }
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    // An exact tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is
    // -3, gives -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace colour
