/*
 * Builds the overflow errors of the narrowing conversions: the failure path of roundHalfEven, and
 * a byte conversion that tests the range before its cast.
 */
#include "platform/raster/Rounding.h"

#include "platform/raster/OverflowError.h"

#include <sstream>

namespace raster {

void throwNotInt32(double x)
{
    std::ostringstream message;
    // 17 significant digits identify any double, so 2147483647.5 is not shown as 2.14748e+09.
    message.precision(17);
    message << "Overflow: " << x << " does not fit in a 32-bit integer";
    throw OverflowError(message.str());
}

std::uint8_t toByte(std::int64_t value, std::string_view what)
{
    if (value < 0 || value > 255) {
        std::ostringstream message;
        message << "Overflow: " << what << " = " << value << " does not fit in a byte (0 to 255)";
        throw OverflowError(message.str());
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace raster
