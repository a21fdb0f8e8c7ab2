/*
 * Chooses how a form's window gets its shape: through X11 directly when Qt runs on an X display,
 * otherwise through Qt's own window mask. Both choices test the same application interface, so the
 * answer about alpha fits the surface made later. The mask variant keeps the current region in
 * device pixels and hands Qt the complete region again after each change.
 */
#include "backends/qt/forms/NativeWindow.h"

#include "backends/qt/forms/QtValues.h"
#include "backends/qt/forms/X11NativeWindow.h"

#include <QGuiApplication>
#include <QWindow>

namespace forms {

namespace {

// Qt's window mask: the bounding shape where the platform supports one.
class PortableNativeWindow : public NativeSurface {
public:
    explicit PortableNativeWindow(QWindow* window)
        : m_window(window)
    {
    }

    void keepOffTaskbar() override { }
    void takeNoFocus() override { }

    void setShape(std::span<const raster::Rect> shape) override
    {
        m_shape = toQRegion(shape);
        apply();
    }

    void changeShape(std::span<const raster::Rect> removed, std::span<const raster::Rect> added) override
    {
        // Removal goes first, so an area named in both lists ends up in the shape.
        m_shape -= toQRegion(removed);
        m_shape += toQRegion(added);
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
        QRegion logical;
        // Rounded outwards, so that no device pixel of the shape is cut off: at ratio 2, x from 3
        // to 8 becomes 1.5 to 4 and covers 1 to 4.
        for (const QRect& r : m_shape)
            logical += QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio).toAlignedRect();
        m_window->setMask(logical);
    }

    QWindow* m_window;
    QRegion m_shape;
};

} // namespace

bool nativeWindowsWantAlpha()
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (x11->display())
            return X11NativeWindow::wantsAlpha(x11->display());
    }
    return true;
}

std::unique_ptr<NativeSurface> makeNativeSurface(QWindow* window, bool keepPicture)
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (x11->display())
            return std::make_unique<X11NativeWindow>(x11->display(), window->winId(), keepPicture);
    }
    return std::make_unique<PortableNativeWindow>(window);
}

} // namespace forms
