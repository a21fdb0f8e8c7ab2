#pragma once

// What the Windows implementation's two files share; not for callers.

#include "platform/files/RegularFile.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <string>
#include <windows.h>

namespace files::win32 {

// An open handle, closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (valid())
            ::CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    // Closes now, for a close whose result counts; false: GetLastError() says why.
    bool close()
    {
        const bool closed = ::CloseHandle(m_handle) != 0;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// Sharing read, write and delete: another program may read, write, rename or
// replace the file while it is held, as on POSIX.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens what path names, following links, for the access asked for. Backup
// semantics let a folder be opened too, so that it is told apart by its kind
// rather than refused as access denied; the security flags keep the server of
// a named pipe from acting as this user.
HANDLE openExisting(const std::filesystem::path& path, DWORD access);

// The kind of what an open handle names.
Kind kindOfHandle(HANDLE handle);

// The system's words for error, in UTF-8, without the closing full stop.
std::string systemMessage(DWORD error);

} // namespace files::win32
