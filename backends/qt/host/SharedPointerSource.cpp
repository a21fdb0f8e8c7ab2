/*
 * Hands out one pointer source for the whole program, choosing the X11 watch or plain Qt queries
 * when it has to make one.
 */
#include "backends/qt/host/SharedPointerSource.h"

#include "backends/qt/host/QtPointerSource.h"
#include "backends/qt/x11/X11PointerWatch.h"

#include <QGuiApplication>

// Last: Xlib defines macros that clash with names in Qt's headers.
#include <X11/Xlib.h>

namespace forms::host {

std::shared_ptr<PointerSource> sharedPointerSource()
{
    // Weak, so the source ends with its last holder and the next call makes a new one.
    static std::weak_ptr<PointerSource> current;
    if (std::shared_ptr<PointerSource> source = current.lock())
        return source;
    std::shared_ptr<PointerSource> source;
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        QByteArray display;
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            display = x11->display() ? QByteArray(DisplayString(x11->display())) : QByteArray();
        if (display.isEmpty())
            display = qgetenv("DISPLAY");
        source = X11PointerWatch::open(display);
    }
    // Still empty off X11, and also when the watch could not be opened.
    if (!source)
        source = std::make_shared<QtPointerSource>();
    current = source;
    return source;
}

} // namespace forms::host
