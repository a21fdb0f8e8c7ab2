#pragma once

#include <stdexcept>
#include <string>

namespace process {

// A command line that could not be started: the program is missing or
// cannot be run. The message names the program and the reason.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace process
