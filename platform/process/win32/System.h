#pragma once

// What the Windows implementation's files share; not for callers.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdint>
#include <string>
#include <string_view>
#include <windows.h>

namespace process::win32 {

// An open handle, closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle = nullptr)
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

private:
    HANDLE m_handle;
};

// UTF-8 to UTF-16 and back; a byte sequence that is not UTF-8 becomes U+FFFD.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// The system's words for error, in UTF-8, without the closing full stop.
std::string systemMessage(DWORD error);

// The moment the process started (its creation time), 0 if it cannot be read.
std::uint64_t creationTime(HANDLE process);

} // namespace process::win32
