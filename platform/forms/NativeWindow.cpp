/*
 * Chooses the window-system backend for a form's window and supplies the fallback built on Qt's
 * window mask. create() and wantsAlpha() both look for an X11 display and turn to the X11 class
 * when there is one. The fallback keeps the shape in device pixels and hands Qt a logical copy
 * after each change.
 */
#include "platform/forms/NativeWindow.h"

#include "platform/forms/X11NativeWindow.h"

#include <QGuiApplication>
#include <QWindow>

namespace forms {

namespace {

// Qt's window mask: the bounding shape where the platform supports one.
class PortableNativeWindow : public NativeWindow {
public:
    explicit PortableNativeWindow(QWindow* window)
        : m_window(window)
    {
    }

    void keepOffTaskbar() override { }
    void takeNoFocus() override { }

    void setShape(const QRegion& shape) override
    {
        m_shape = shape;
        apply();
    }

    void changeShape(const QRegion& removed, const QRegion& added) override
    {
        // Removal comes first, so a pixel in both regions ends up inside the shape.
        m_shape -= removed;
        m_shape += added;
        apply();
    }

private:
    void apply()
    {
        const qreal ratio = m_window->devicePixelRatio();
        if (qFuzzyCompare(ratio, 1.0)) {
            m_window->setMask(m_shape);
            return;
        }
        // Each rectangle grows outward to whole logical pixels, so rounding loses no part of the
        // shape: at ratio 1.5, x from 1 to 4 becomes 0.67 to 2.67, then 0 to 3.
        QRegion logical;
        for (const QRect& r : m_shape)
            logical += QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio).toAlignedRect();
        m_window->setMask(logical);
    }

    QWindow* m_window;
    QRegion m_shape;
};

} // namespace

void NativeWindow::setSeeThroughByAlpha(bool on)
{
    if (on == m_seeThroughByAlpha)
        return;
    // Stored before the handler runs, so that a handler asking seeThroughByAlpha() gets the new
    // state.
    m_seeThroughByAlpha = on;
    if (m_seeThroughHandler)
        m_seeThroughHandler();
}

void NativeWindow::storePicture(const QImage&, QPoint) { }

void NativeWindow::fillPicture(QRgb) { }

void NativeWindow::showPicture(const QRect&) { }

bool NativeWindow::wantsAlpha()
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (x11->display())
            return X11NativeWindow::wantsAlpha(x11->display());
    }
    return true;
}

std::unique_ptr<NativeWindow> NativeWindow::create(QWindow* window, bool keepPicture)
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (x11->display())
            return std::make_unique<X11NativeWindow>(x11->display(), window->winId(), keepPicture);
    }
    return std::make_unique<PortableNativeWindow>(window);
}

} // namespace forms
