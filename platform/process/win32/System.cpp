/*
 * Reads a process's creation time as one 64-bit number, joining FILETIME's two 32-bit halves, high
 * half on top.
 */
#include "platform/process/win32/System.h"

namespace process::win32 {

std::uint64_t creationTime(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return (std::uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

} // namespace process::win32
