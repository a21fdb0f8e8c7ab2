/*
 * Converts text between UTF-8 and UTF-16, words system errors and registers window classes.
 * systemMessage takes the system's UTF-16 text and hands it to toUtf8. registerWindowClass puts
 * that message into the exception it throws.
 */
#include "platform/win32/System.h"

#include <stdexcept>

namespace win32 {

std::wstring toWide(std::string_view utf8)
{
    // The system call treats a length of 0 as an error, so empty text never reaches it.
    if (utf8.empty())
        return {};
    // With no buffer the call only returns the size needed. The input length is explicit, so no
    // terminator is counted: the three bytes of 的 give 1.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and
    // LocalFree. Inserts stay unexpanded because no arguments are passed.
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length != 0 ? std::wstring(text, length) : std::wstring();
    if (text != nullptr)
        ::LocalFree(text);
    // Strips from the end, so "Denied.\r\n" loses \n, \r, then the full stop.
    while (
        !wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' || wide.back() == L'.'))
        wide.pop_back();
    return wide.empty() ? "system error " + std::to_string(error) : toUtf8(wide);
}

ATOM registerWindowClass(const WindowClass& windowClass, std::string_view whose)
{
    WNDCLASSEXW made{};
    made.cbSize = sizeof made;
    made.style = windowClass.style;
    made.lpfnWndProc = windowClass.procedure;
    made.hInstance = ::GetModuleHandleW(nullptr);
    if (windowClass.arrowCursor)
        made.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    made.lpszClassName = windowClass.name;
    if (const ATOM atom = ::RegisterClassExW(&made))
        return atom;
    if (::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
        WNDCLASSEXW kept{};
        kept.cbSize = sizeof kept;
        // The call's nonzero result is the existing class's atom, declared as BOOL.
        if (const ATOM atom = ATOM(::GetClassInfoExW(made.hInstance, windowClass.name, &kept)))
            return atom;
    }
    throw std::runtime_error(
        std::string(whose) + " window class cannot be registered: " + systemMessage(::GetLastError()));
}

} // namespace win32
