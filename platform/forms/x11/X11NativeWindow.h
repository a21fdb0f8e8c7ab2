#pragma once

#include "platform/forms/NativeWindow.h"

#include <cstdint>

using Display = struct _XDisplay;

namespace forms {

class X11NativeWindow : public NativeWindow {
public:
    X11NativeWindow(Display* display, unsigned long window);

    void keepOffTaskbar() override;
    void setShape(const QRegion& shape) override;
    void changeShape(const QRegion& removed, const QRegion& added) override;

private:
    void combine(const QRegion& region, int operation);

    Display* m_display;
    unsigned long m_window;
};

} // namespace forms
