#pragma once

#include <stdexcept>
#include <string>

namespace raster {

// An argument outside the range an operation can work with (a negative size,
// for instance). The message names the argument and its value.
class OutOfRangeError : public std::out_of_range {
public:
    explicit OutOfRangeError(const std::string& message)
        : std::out_of_range(message)
    {
    }
};

} // namespace raster
