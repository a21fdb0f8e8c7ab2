#include "overlay/Program.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/text/GdiGlyphSource.h"
#include "platform/win32/System.h"

#include <shellapi.h>

int main()
{
    // The arguments as the system holds them, in UTF-16: the C runtime's
    // narrow ones pass through the code page, which may not hold a folder's
    // name.
    std::vector<std::filesystem::path> arguments;
    int count = 0;
    if (wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        arguments.assign(words + std::min(count, 1), words + count);
        ::LocalFree(words);
    }
    try {
        forms::WindowSystem& system = forms::win32::start("Quillomet");
        // The labels' glyphs come from GDI.
        const text::InstalledGdiGlyphSource glyphSource;
        return overlay::run(system, arguments);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "Quillomet: no window can be shown: %s; the program ends.\n", error.what());
        return 1;
    }
}
#else
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/text/QtGlyphSource.h"

#include <QGuiApplication>

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <thread>

int main(int argc, char* argv[])
{
    // Qt's X11 backing store waits for the server after each shared-memory
    // update before it paints again: a round trip, two more wake-ups, every
    // second. The few kilobytes a tick changes go as cheaply through the
    // socket.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // GLib's main loop rounds the timer's deadline to the millisecond and now
    // and then wakes just before it, finds nothing due and sleeps again; Qt's
    // own loop wakes once a tick.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // One heap for all threads: the thread that reads the font configuration
    // would otherwise leave a heap of its own behind, a third of a megabyte,
    // most of it the configuration, which stays in use.
    mallopt(M_ARENA_MAX, 1);
    forms::qt::preferX11();
    forms::qt::endCleanlyIfNoWindowSystem("Quillomet");
    // The first font the overlay asks for makes fontconfig read the system's
    // font configuration, a good part of its start-up; it reads it here on
    // another core while the toolkit starts and connects to the display.
    std::thread fontConfiguration([] { FcInit(); });
    QGuiApplication app(argc, argv);
    // The labels' glyphs come from Qt's font engine.
    const text::InstalledQtGlyphSource glyphSource;
    fontConfiguration.join();
    QGuiApplication::setApplicationName(QStringLiteral("Quillomet"));
    // What is left once Qt has taken its own options, as the bytes they are.
    const std::vector<std::filesystem::path> arguments(argv + std::min(argc, 1), argv + argc);
    return overlay::run(forms::qt::start(), arguments);
}
#endif
