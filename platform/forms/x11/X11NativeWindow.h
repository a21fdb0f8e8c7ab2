#pragma once

#include "platform/forms/NativeWindow.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>

using Display = struct _XDisplay;

namespace forms {

// A 32-bit window is see-through by alpha while the screen's compositing
// manager selection (_NET_WM_CM_S<n>) has an owner; the owner is followed as
// it changes, through XFixes selection notifications.
class X11NativeWindow : public NativeWindow, private QAbstractNativeEventFilter {
public:
    X11NativeWindow(Display* display, unsigned long window);
    ~X11NativeWindow() override;

    void keepOffTaskbar() override;
    void setShape(const QRegion& shape) override;
    void changeShape(const QRegion& removed, const QRegion& added) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void combine(const QRegion& region, int operation);

    Display* m_display;
    unsigned long m_window;
    unsigned long m_compositorSelection = 0;
    int m_xfixesEventBase = -1;
};

} // namespace forms
