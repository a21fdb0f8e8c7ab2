/*
 * Puts forms of labels on plain Qt windows and answers the forms runtime's requests for scales,
 * pictures, icons, fonts and designs. Repaint requests gather logical rectangles until Qt's update
 * request paints them together through the backing store; an exposure paints the whole window
 * instead. The form's frame holds device pixels while the painter works in logical ones, so the
 * form's scale converts between them. A window keeps only a reference to its form, which must
 * therefore outlive it.
 */
#include "backends/qt/forms/QtWindowSystem.h"

#include "backends/qt/forms/DesignFile.h"
#include "backends/qt/forms/FontResource.h"
#include "backends/qt/forms/NativeWindow.h"
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/forms/QtValues.h"
#include "platform/design/DesignNode.h"
#include "platform/forms/FormBody.h"
#include "platform/forms/LabelForm.h"

#include <QBackingStore>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace forms::qt {

namespace {

// Where the window system keeps the picture (see NativeSurface), Qt never
// paints the window, and the window has no backing store: a second copy of
// the whole frame, which a QRasterWindow would allocate and fill at its first
// exposure. Otherwise the first paint makes one.
class Window final : public QWindow {
public:
    explicit Window(FormBody& form)
        : m_form(form)
    {
        setSurfaceType(QSurface::RasterSurface);
    }

    void repaint(const QRect& logical)
    {
        // Only notes the area; further calls before the update request arrives join the same
        // paint.
        m_pending += logical;
        requestUpdate();
    }

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed()) {
            // The whole window is painted next, so areas still waiting would only be painted
            // twice.
            m_pending = QRegion();
            paint(QRect(QPoint(0, 0), size()));
        }
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QWindow::event(event);
        // The pending area is emptied before painting, so a request made meanwhile is kept for the
        // next update. While the window is not exposed the area stays pending, and the next
        // exposure covers it.
        if (isExposed())
            paint(std::exchange(m_pending, QRegion()));
        return true;
    }

private:
    void paint(const QRegion& logical)
    {
        if (logical.isEmpty() || !m_form.paintsItself())
            return;
        if (!m_store)
            m_store = std::make_unique<QBackingStore>(this);
        // The store is sized in logical pixels, like the window; Qt applies the device pixel ratio
        // itself.
        if (m_store->size() != size())
            m_store->resize(size());
        m_store->beginPaint(logical);
        {
            QPainter painter(m_store->paintDevice());
            for (const QRect& r : logical)
                paintForm(painter, m_form, r);
        }
        m_store->endPaint();
        m_store->flush(logical);
    }

    FormBody& m_form;
    QRegion m_pending;
    std::unique_ptr<QBackingStore> m_store;
};

class QtLabelWindow final : public LabelWindow {
public:
    explicit QtLabelWindow(FormBody& form)
        : m_window(form)
    {
        const FormBody::Look& look = form.look();
        m_window.setObjectName(toQString(look.name));
        m_window.setFlags(windowFlags(form));
        m_window.setTitle(toQString(look.caption));
        const QRect rect = toQRect(look.rect);
        m_window.setGeometry(rect);
        // Equal minimum and maximum sizes tell the window manager that the window cannot be
        // resized.
        m_window.setMinimumSize(rect.size());
        m_window.setMaximumSize(rect.size());
        if (!iconOf(form).isNull())
            m_window.setIcon(iconOf(form));
    }

    void show() override
    {
        m_window.show();
        // The icon went to the window system with the window; the pixmap
        // cache that keeps its scaled copies would wake the program every 30
        // seconds to age them, for as long as it runs. (The native window
        // exists before the first show: the form makes it to hand over its
        // picture and shape.)
        if (!std::exchange(m_shownOnce, true))
            QPixmapCache::clear();
    }
    void hide() override { m_window.hide(); }
    bool isVisible() const override { return m_window.isVisible(); }

    std::unique_ptr<NativeSurface> createNative(bool alpha, bool keepPicture) override
    {
        // The format is read when the native window is created, so alpha has to be asked for
        // before create().
        if (alpha) {
            QSurfaceFormat format = m_window.format();
            format.setAlphaBufferSize(8);
            m_window.setFormat(format);
        }
        m_window.create();
        return makeNativeSurface(&m_window, keepPicture);
    }

    void repaint(raster::Rect logical) override { m_window.repaint(toQRect(logical)); }
    void setOpacity(double opacity) override { m_window.setOpacity(opacity); }

    QWindow& window() { return m_window; }

private:
    Window m_window;
    bool m_shownOnce = false;
};

} // namespace

double QtWindowSystem::scaleAt(raster::Point logical) const
{
    QScreen* screen = QGuiApplication::screenAt(QPoint(logical.x, logical.y));
    // A point on no screen, such as a stored position on a monitor now gone, takes the primary
    // screen's ratio; without any screen the scale is 1.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

bool QtWindowSystem::wantsAlpha() const { return nativeWindowsWantAlpha(); }

PictureImage QtWindowSystem::readPicture(const std::string& path, std::int32_t width, std::int32_t height, double scale)
{
    QImageReader reader(toQString(path));
    const QSize full = reader.size();
    // Keeps at most the top left width by height pixels of the file, before scaling: a 300 by 100
    // picture asked for at 200 by 200 gives 200 by 100. If the format does not tell its size
    // beforehand, the whole picture is read.
    if (full.isValid())
        reader.setClipRect(QRect(QPoint(0, 0), QSize(width, height).boundedTo(full)));
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    if (scale != 1) {
        // Rounded up so that no part of a pixel is lost: 101 pixels at scale 1.5 make 151.5 and
        // become 152.
        image = image.scaled(QSize(qCeil(image.width() * scale), qCeil(image.height() * scale)), Qt::IgnoreAspectRatio,
            Qt::SmoothTransformation);
    }
    // Gives four bytes a pixel whatever the file held, which the row copy below relies on.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    PictureImage picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    // Copied row by row, so the image's own row stride does not matter. The target is packed: at
    // width 100, row 2 starts at pixel 200.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.pixels.data() + std::size_t(y) * std::size_t(picture.width), image.constScanLine(y),
            std::size_t(picture.width) * 4);
    return picture;
}

std::unique_ptr<WindowIcon> QtWindowSystem::readIcon(const std::string& path)
{
    QIcon icon(toQString(path));
    // QIcon takes a path without reporting failure, so a file that yields no image shows only by
    // its lack of sizes.
    if (icon.availableSizes().isEmpty())
        return nullptr;
    return std::make_unique<QtIcon>(std::move(icon));
}

bool QtWindowSystem::addFont(const std::filesystem::path& path) { return FontResource::add(path); }

DesignNode QtWindowSystem::readDesign(const std::string& path) { return readDesignFile(toQString(path)); }

std::unique_ptr<LabelWindow> QtWindowSystem::makeLabelWindow(FormBody& form)
{
    return std::make_unique<QtLabelWindow>(form);
}

const QIcon& iconOf(const FormBody& form)
{
    // Static because the result is a reference. An icon that is found belongs to the form's look
    // instead and lasts no longer than that.
    static const QIcon none;
    // The cast gives null both for a form without an icon and for an icon of another kind.
    const auto* icon = dynamic_cast<const QtIcon*>(form.look().icon.get());
    return icon ? icon->icon : none;
}

Qt::WindowFlags windowFlags(const FormBody& form)
{
    Qt::WindowFlags flags = Qt::Window;
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close
    // button are asked for, not minimise or maximise.
    if (form.look().bordered)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (!form.look().acceptsFocus)
        flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

QWindow& windowOf(LabelForm& form)
{
    auto* window = dynamic_cast<QtLabelWindow*>(&form.window());
    // Reached when the form was made on another window system than this one.
    if (!window)
        throw std::logic_error("the form's window is not a Qt window");
    return window->window();
}

void paintForm(QPainter& painter, const FormBody& form, const QRect& r)
{
    // Pixels replace what the store holds, alpha included. Blending would let see-through parts
    // build up over earlier paints.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const double scale = form.scale();
    // From logical to device pixels: at scale 1.5, a rectangle at x 3 and 5 wide reads the frame
    // from 4.5 to 12. The edges may fall inside a pixel.
    const QRectF source(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale);
    std::vector<std::uint32_t> scratch;
    if (!form.paintsSeeThrough()) {
        painter.drawImage(QRectF(r), toQImage(form.frame()), source);
        return;
    }
    // Every pixel is painted, the key's transparent: nothing clips the window.
    const raster::Rect part = fromQRect(source.toAlignedRect()).intersected(form.deviceBounds());
    // The view may point into scratch, and the image below wraps it without copying, so scratch
    // has to live until the draw is done.
    const compose::PixelView pixels = form.pixelsFor(part, scratch);
    const QImage image(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
        qsizetype(pixels.stride) * 4, QImage::Format_ARGB32_Premultiplied);
    // The image starts at the corner of part, not of the frame, so the source is moved by it: with
    // the source from 4.5 and part from 4, reading starts at 0.5.
    painter.drawImage(QRectF(r), image, QRectF(source.topLeft() - QPointF(part.left, part.top), source.size()));
}

} // namespace forms::qt
