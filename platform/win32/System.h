#pragma once

// What every Windows implementation in the project shares: an owned handle,
// UTF-16 text as the system takes it, the system's words for an error. Only
// the win32/ folders of other rooms include it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <string>
#include <string_view>
#include <windows.h>

namespace win32 {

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

// UTF-8 to UTF-16 and back; a byte sequence that is not UTF-8, or half of a
// surrogate pair, becomes U+FFFD.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// The system's words for error, in UTF-8, without the closing full stop.
std::string systemMessage(DWORD error);

// Registers a window class of this program by name, with the arrow cursor
// unless told otherwise, and returns its atom; a class already registered by
// that name is kept. Throws std::runtime_error saying what the class is for
// when the system refuses it.
struct WindowClass {
    const wchar_t* name;
    WNDPROC procedure;
    // CS_DBLCLKS and the like.
    UINT style = 0;
    bool arrowCursor = true;
};
ATOM registerWindowClass(const WindowClass& windowClass, std::string_view whose);

// The object a window of ours belongs to, from a window procedure: the window
// is made with the object as its creation parameter, which WM_NCCREATE keeps
// in the window's user data. nullptr before that message and once the object
// cleared the user data.
template <class Object> Object* windowObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Object*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace win32
