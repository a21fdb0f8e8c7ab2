// The run-time error box on Windows, a program of its own that
// forms::Runtime starts in the place of the program it serves:
//
//   errorbox.exe TITLE NUMBER DESCRIPTION DETAILS
//
// A modal message box titled TITLE (the program's name) that says
// "Run-time error 'NUMBER':" over DESCRIPTION, and DETAILS (the cause and its
// context, one per line) below, every text as it stands. Once the user
// closes it, the exit status is NUMBER; where no box can be shown, the error
// goes to standard error and the status is NUMBER all the same.

#include "platform/win32/System.h"

#include <cstdio>
#include <cwchar>
#include <shellapi.h>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    wchar_t* end = nullptr;
    const long number = argv && argc == 5 ? std::wcstol(argv[2], &end, 10) : 0;
    if (!argv || argc != 5 || *argv[2] == L'\0' || *end != L'\0' || number < 1 || number > 255) {
        std::fprintf(stderr, "usage: errorbox TITLE NUMBER DESCRIPTION DETAILS (NUMBER from 1 to 255)\n");
        return 2;
    }
    // Sharp text on a screen of any density, where the system can be told.
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"))))
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    std::wstring text = L"Run-time error '" + std::to_wstring(number) + L"':\n\n" + argv[3];
    if (*argv[4] != L'\0')
        text += std::wstring(L"\n\n") + argv[4];
    if (::MessageBoxW(nullptr, text.c_str(), argv[1], MB_OK | MB_ICONERROR | MB_SETFOREGROUND) == 0) {
        std::fprintf(stderr, "%s: Run-time error %ld: %s\n%s\n(the error box could not be shown: %s)\n",
            win32::toUtf8(argv[1]).c_str(), number, win32::toUtf8(argv[3]).c_str(), win32::toUtf8(argv[4]).c_str(),
            win32::systemMessage(::GetLastError()).c_str());
    }
    ::LocalFree(argv);
    return int(number);
}
