#pragma once

#include "backends/qt/forms/NativeWindow.h"

#include <QAbstractNativeEventFilter>
#include <QMetaObject>

#include <cstdint>
#include <span>

using Display = struct _XDisplay;
using GC = struct _XGC*;

namespace forms {

// A 32-bit window is see-through by alpha while the screen's compositing
// manager selection (_NET_WM_CM_S<n>) has an owner; the owner is followed as
// it changes, through XFixes selection notifications. A window gets 32 bits
// only where that may matter (wantsAlpha()): without a compositor the X
// server keeps a 32-bit child of a 24-bit root in a picture of its own and
// copies every change from there to the screen: on Xvfb that made the
// server's work for a change of the overlay's shape half as much again. A
// compositor that starts later draws the 24-bit window by its bounding shape.
//
// The shape is kept on a window that is never mapped, where subtracting and
// adding cost the server no clip pass and expose nothing, and the window takes
// it over with one request per change: as its bounding shape, with no input
// shape of its own (the server then hit-tests against the bounding shape), or,
// while seen through by alpha, as its input shape alone.
//
// A kept picture is a pixmap of the window's depth set as its background, so
// the server repaints every exposure from it, also while the program sleeps
// or is stopped. The window then needs no exposure reports and gets none, so
// a shape change wakes nobody, and nothing else paints it.
//
// What changes on a tick goes to the server in one write when the event loop
// is about to sleep, so that little of the tick is left after it: the server,
// woken by the write, is often run on the program's own CPU and takes it at
// once, and the rest of the tick then waits for it.
class X11NativeWindow : public NativeSurface, private QAbstractNativeEventFilter {
public:
    X11NativeWindow(Display* display, unsigned long window, bool keepPicture);
    ~X11NativeWindow() override;

    // A compositor owns the default screen's selection, or the program runs
    // in a Wayland session (WAYLAND_DISPLAY, XDG_SESSION_TYPE), whose
    // compositor draws X windows without their bounding shape and whose
    // window manager may claim the selection only after the program's first
    // look (its X server starts on demand).
    static bool wantsAlpha(Display* display);

    void keepOffTaskbar() override;
    // No WM_TAKE_FOCUS among the window's protocols: with its input hint False
    // (Qt's for a window that takes no focus) the window then takes no input
    // in the ICCCM's terms. It is shown with no _NET_WM_USER_TIME of 0 either
    // (the form never asks Qt for that): a window manager takes such a window
    // for one the user did not ask for, and GNOME's stacks it below the
    // focused window, hidden where they overlap.
    void takeNoFocus() override;
    void setShape(std::span<const raster::Rect> shape) override;
    void changeShape(std::span<const raster::Rect> removed, std::span<const raster::Rect> added) override;
    void storePicture(const compose::PixelView& part, raster::Point at) override;
    void fillPicture(std::uint32_t pixel) override;
    void showPicture(raster::Rect rect) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Changes the shape kept on m_shapeKeeper.
    void combine(std::span<const raster::Rect> region, int operation);
    // The window takes over the kept shape.
    void apply();
    // Sends what was asked for so far once the event loop is about to sleep.
    void flushBeforeSleep();
    // Lets a tick's picture go to the server without waiting for it to read.
    void widenSendBuffer();

    // Asked of the kernel for the X connection; it gives at most twice
    // net.core.wmem_max (425,984 bytes by default).
    static constexpr int SendBufferBytes = 1 << 20;

    Display* m_display;
    unsigned long m_window;
    unsigned long m_shapeKeeper = 0;
    unsigned long m_picture = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    GC m_pictureGc = nullptr;
    int m_depth = 0;
    unsigned long m_compositorSelection = 0;
    int m_xfixesEventBase = -1;
    bool m_flushPending = false;
    QMetaObject::Connection m_beforeSleep;
};

} // namespace forms
