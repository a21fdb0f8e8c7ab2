// Opens one of forms::Win32Dialogs' boxes and writes what came of it to OUT,
// in UTF-8:
//
//   dialog_probe.exe OUT input PROMPT TITLE DEFAULT
//   dialog_probe.exe OUT message TEXT TITLE
//
// OUT first gets the line "deferred" from a step the running handler
// deferred, which the box must run before it opens; once the box is closed,
// "answer" and the text on the next line as it stands (no line break after
// it), "cancelled", or "closed" for the message box. Exit status: 0 answered
// or closed, 1 cancelled, 2 wrong arguments, 3 the box failed ("error" and
// the message in OUT).

#include "backends/win32/dialogs/Win32Dialogs.h"
#include "platform/forms/Runtime.h"
#include "platform/win32/System.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <shellapi.h>
#include <string>

namespace {

bool append(const std::wstring& path, const std::string& text)
{
    FILE* file = ::_wfopen(path.c_str(), L"ab");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv || argc < 3 ||
        !((std::wstring(argv[2]) == L"input" && argc == 6) || (std::wstring(argv[2]) == L"message" && argc == 5))) {
        std::fprintf(stderr, "usage: dialog_probe OUT input PROMPT TITLE DEFAULT | OUT message TEXT TITLE\n");
        return 2;
    }
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"))))
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    const std::wstring out = argv[1];
    const bool input = std::wstring(argv[2]) == L"input";
    std::string outcome;
    int status = 0;
    const auto guard = std::make_shared<int>();
    forms::Runtime::runHandler([&] {
        forms::Runtime::afterHandlers(guard, [&] {
            if (!append(out, "deferred\n"))
                std::fprintf(stderr, "dialog_probe: %s cannot be written\n", win32::toUtf8(out).c_str());
        });
        try {
            forms::Win32Dialogs dialogs;
            if (input) {
                const auto answer =
                    dialogs.inputBox(win32::toUtf8(argv[3]), win32::toUtf8(argv[4]), win32::toUtf8(argv[5]));
                outcome = answer ? "answer\n" + *answer : "cancelled";
                status = answer ? 0 : 1;
            } else {
                dialogs.messageBox(win32::toUtf8(argv[3]), win32::toUtf8(argv[4]));
                outcome = "closed";
            }
        } catch (const std::exception& error) {
            outcome = std::string("error\n") + error.what();
            status = 3;
        }
    });
    ::LocalFree(argv);
    if (!append(out, outcome)) {
        std::fprintf(stderr, "dialog_probe: %s cannot be written\n", win32::toUtf8(out).c_str());
        return 3;
    }
    return status;
}
