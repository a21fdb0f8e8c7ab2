#pragma once

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>

class QWindow;

namespace forms {

// What a form needs from the window system beyond what Qt offers for every
// platform. Regions are in device pixels of the window. On X11 the shape is
// the window's input shape, so pixels outside it are not hit by the mouse,
// and, unless the window is see-through by alpha, also its bounding shape, so
// they are not drawn either; elsewhere Qt's window mask stands in, and
// keeping off the taskbar has no portable form, so it does nothing.
//
// See-through by alpha: a compositing manager draws the screen and the window
// has an alpha channel, so pixels outside the shape are to be painted with
// alpha 0. Compositors of Wayland sessions draw X windows without their
// bounding shape, so there alpha is the only way to let the desktop through;
// without a compositor alpha means nothing and the bounding shape does it.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // Before the window is first shown: no taskbar button, not in pagers.
    virtual void keepOffTaskbar() = 0;
    // Before the window is first shown, for one that never takes the focus
    // (Qt::WindowDoesNotAcceptFocus): it offers the window manager no way to
    // give it the focus either, so that none tries to, finds it cannot, and
    // marks it as demanding attention, lists it among the windows to switch
    // to, or stacks it below the window that has the focus.
    virtual void takeNoFocus() = 0;
    virtual void setShape(const QRegion& shape) = 0;
    // The shape loses removed and gains added; the other pixels keep theirs.
    virtual void changeShape(const QRegion& removed, const QRegion& added) = 0;

    // Whether the window system keeps the window's picture and repaints every
    // exposure from it: the form then never paints the window, but hands it
    // each change in three steps. storePicture() puts part into the kept
    // picture at `at`, unseen (RGB32, or premultiplied ARGB32 with the key
    // pixels at 0 while seen through by alpha); then the shape changes; then
    // showPicture() shows rect of the kept picture, which must hold every
    // pixel the shape change added: changeShape() leaves them for it.
    bool keepsPicture() const { return m_keepsPicture; }
    virtual void storePicture(const QImage& part, QPoint at);
    // Every pixel of the kept picture to pixel (as storePicture() takes it).
    virtual void fillPicture(QRgb pixel);
    virtual void showPicture(const QRect& rect);

    bool seeThroughByAlpha() const { return m_seeThroughByAlpha; }
    // Called when seeThroughByAlpha() changes (a compositor starts or stops);
    // the shape is then to be set again and every pixel repainted.
    void setSeeThroughHandler(std::function<void()> handler) { m_seeThroughHandler = std::move(handler); }

    // Whether a window made now should get an alpha channel to be seen
    // through by: where a compositor draws the screen, or may soon. Without
    // one, an alpha channel buys nothing and costs the X server a copy of the
    // window through an off-screen picture on every change.
    static bool wantsAlpha();

    // The X11 kind on xcb, the portable one elsewhere. The window must exist
    // natively (winId() called) and not yet be shown. keepPicture asks for a
    // window whose picture the window system keeps, so that keepsPicture()
    // says whether it got one; only a window that nothing else paints (no
    // child widgets) may ask.
    static std::unique_ptr<NativeWindow> create(QWindow* window, bool keepPicture = false);

protected:
    void setSeeThroughByAlpha(bool on);
    void setKeepsPicture(bool on) { m_keepsPicture = on; }

private:
    bool m_seeThroughByAlpha = false;
    bool m_keepsPicture = false;
    std::function<void()> m_seeThroughHandler;
};

} // namespace forms
