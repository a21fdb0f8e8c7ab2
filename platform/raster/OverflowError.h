#pragma once

#include <stdexcept>
#include <string>

namespace raster {

// A number that does not fit the integer type it has to become (a coordinate
// outside 32 bits, an offset outside a byte). The message names the value.
class OverflowError : public std::overflow_error {
public:
    explicit OverflowError(const std::string& message)
        : std::overflow_error(message)
    {
    }
};

} // namespace raster
