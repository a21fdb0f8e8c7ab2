#pragma once

#include "platform/raster/Simd.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace raster {

// Every float that becomes an integer in our drawing goes to the nearest
// integer, halves to the even neighbour: 12.5 -> 12, 43.5 -> 44, 0.5 -> 0,
// -1.5 -> -2.
//
// nearestEven is the one place that does it. Adding and removing 1.5 * 2^52
// leaves no bits below the units, so the hardware's own round-to-nearest-even
// does the work without a branch, which keeps the colour ramps vectorisable.
// Valid for |x| < 2^51 under the default floating-point rounding mode, which
// nothing in these programs changes. (Without -ffast-math no compiler may
// cancel the pair; that flag must stay off for this code.)
// Also works lane by lane on the compiler's vectors of doubles; always
// inlined, so such vectors never cross a call between differently built code.
template <typename Real> RASTER_ALWAYS_INLINE Real nearestEven(Real x) noexcept
{
    constexpr double shifter = 6755399441055744.0; // 1.5 * 2^52
    return (x + shifter) - shifter;
}

// Throws the OverflowError of roundHalfEven for x.
[[noreturn]] void throwNotInt32(double x);

// nearestEven as a signed 32-bit integer. Throws OverflowError for NaN,
// infinities and results outside the 32-bit range. Inline: the drawing code
// rounds several values per layer, and a call costs more than the rounding.
inline std::int32_t roundHalfEven(double x)
{
    // Beyond 2^51 every double is already a whole number (or out of range anyway).
    const double rounded = std::fabs(x) < 0x1p51 ? nearestEven(x) : x;
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        throwNotInt32(x);
    }
    return static_cast<std::int32_t>(rounded);
}

// The conversion to an unsigned byte: throws OverflowError outside 0 to 255.
// `what` names the value in the error message (a property name, say).
std::uint8_t toByte(std::int64_t value, std::string_view what = "value");

} // namespace raster
