#include "platform/raster/Rounding.h"

#include "platform/raster/OverflowError.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace raster {

std::int32_t roundHalfEven(double x)
{
    // Beyond 2^51 every double is already a whole number (or out of range anyway).
    const double rounded = std::fabs(x) < 0x1p51 ? nearestEven(x) : x;
    if (!(rounded >= std::numeric_limits<std::int32_t>::min()
          && rounded <= std::numeric_limits<std::int32_t>::max())) {
        std::ostringstream message;
        message.precision(17);
        message << "Overflow: " << x << " does not fit in a 32-bit integer";
        throw OverflowError(message.str());
    }
    return static_cast<std::int32_t>(rounded);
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
