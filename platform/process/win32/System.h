#pragma once

// What the Windows implementation's files share; not for callers.

#include "platform/win32/System.h"

#include <cstdint>

namespace process::win32 {

using ::win32::Handle;
using ::win32::systemMessage;
using ::win32::toUtf8;
using ::win32::toWide;

// The moment the process started (its creation time), 0 if it cannot be read.
std::uint64_t creationTime(HANDLE process);

} // namespace process::win32
