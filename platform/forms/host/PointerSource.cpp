/*
 * Keeps the list of those who want to hear of pointer changes, and hands out the one pointer
 * source that hosts share. On the xcb platform the X11 watch is tried first; if it yields nothing,
 * or on another platform, the source that asks Qt is used.
 */
#include "platform/forms/host/PointerSource.h"

#include "platform/forms/host/QtPointerSource.h"
#include "platform/forms/x11/X11PointerWatch.h"

#include <QGuiApplication>

// Last: Xlib defines macros that clash with names in Qt's headers.
#include <X11/Xlib.h>

#include <algorithm>

namespace forms::host {

void PointerSource::addListener(Listener& listener) { m_listeners.push_back(&listener); }

// Removes each entry for this listener, so one added twice is gone after a single call.
void PointerSource::removeListener(Listener& listener) { std::erase(m_listeners, &listener); }

void PointerSource::changed()
{
    // By index: a listener may come or go while it hears.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->pointerChanged();
}

std::shared_ptr<PointerSource> PointerSource::shared()
{
    // Held weakly: the source ends with its last user, and the next call builds a new one.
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
    if (!source)
        source = std::make_shared<QtPointerSource>();
    current = source;
    return source;
}

} // namespace forms::host
