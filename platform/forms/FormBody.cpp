/*
 * Builds a form's state from its design and keeps its picture in a frame composer. Changes to
 * labels, the back colour or the colour key reach markDirty, which gathers one dirty rectangle;
 * flushChanges composes that area and present brings it to the window. choosePresentation settles
 * whether the native window keeps the picture or the widget repaints, and whether key pixels are
 * made transparent by alpha. Pixel positions are device pixels, except in m_logicalRect,
 * repaintPart and the rectangle given to paint. prepareShow has to run before the window appears,
 * since it creates the native window and gives it its first picture.
 */
#include "platform/forms/FormBody.h"

#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"
#include "platform/design/Geometry.h"
#include "platform/forms/QtValues.h"
#include "platform/forms/Runtime.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtMath>

namespace forms {

namespace {

QImage readImage(const DesignNode& design, std::string_view key, QSize clip)
{
    const std::string path = design.text(key);
    QImageReader reader(toQString(path));
    // A format that cannot tell its size before decoding gives an invalid size here, and the
    // picture is then read whole. Otherwise the clip is held within the picture, which may be
    // smaller than the form.
    const QSize full = reader.size();
    if (full.isValid())
        reader.setClipRect(QRect(QPoint(0, 0), clip.boundedTo(full)));
    QImage image = reader.read();
    if (image.isNull()) {
        design.fail(design.find(key)->line, std::string(key),
            "no picture can be read from \"" + path + "\": " + reader.errorString().toStdString());
    }
    return image;
}

// Every size the icon file holds.
QIcon readIcon(const DesignNode& design)
{
    const std::string path = design.text("Icon");
    QIcon icon(toQString(path));
    if (icon.availableSizes().isEmpty())
        design.fail(design.find("Icon")->line, "Icon", "no icon can be read from \"" + path + '"');
    return icon;
}

// Only the top-left part that the window shows is decoded. One picture pixel
// covers one 96 dpi pixel, so the form looks the same at every density.
QImage readPicture(const DesignNode& design, QSize logicalSize, double scale)
{
    if (!design.has("Picture"))
        return {};
    QImage picture = readImage(design, "Picture", logicalSize);
    // Rounding up keeps the last partial pixel: at scale 1.5 a width of 101 becomes 152, not 151.
    if (scale != 1) {
        picture = picture.scaled(QSize(qCeil(picture.width() * scale), qCeil(picture.height() * scale)),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture;
}

double screenScaleAt(QPoint position)
{
    // A stored position may lie on no screen at all; the primary screen then decides, and without
    // any screen the scale is 1.
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

FormBody::FormBody(const DesignNode& design, double scale)
    : m_name(toQString(design.name()))
{
    if (!design.isKind("Form"))
        design.fail(design.line(), {}, "expected a \"Form\" block, found \"" + design.kind() + '"');
    design.expectOnlyKeys({"Left", "Top", "Width", "Height", "Caption", "BorderStyle", "ShowInTaskbar", "AcceptsFocus",
        "BackColor", "ForeColor", "Picture", "Icon"});
    const TwipsRect twips = readTwipsRect(design, {4800, 3600, 1});
    m_logicalRect = toQRect(toPixels(twips, 1));
    m_scale = scale > 0 ? scale : screenScaleAt(m_logicalRect.topLeft());

    m_windowFlags = Qt::Window;
    const int borderStyle = design.intInRange("BorderStyle", 1, 0, 1);
    if (borderStyle == 0)
        m_windowFlags |= Qt::FramelessWindowHint;
    else
        m_windowFlags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    m_acceptsFocus = design.boolean("AcceptsFocus", true);
    if (!m_acceptsFocus)
        m_windowFlags |= Qt::WindowDoesNotAcceptFocus;
    m_caption = toQString(design.text("Caption"));
    m_showInTaskbar = design.boolean("ShowInTaskbar", true);
    m_backColor = raster::Colour(design.uint32("BackColor", control::SystemButtonFace.value()));
    // Read for its check alone; the value is not used.
    design.uint32("ForeColor", 0);

    m_composer.setBackground(toQRgb(m_backColor));
    // Worked out from the twips again instead of scaling m_logicalRect, whose whole pixels have
    // already lost any fraction.
    const raster::Rect device = toPixels(twips, m_scale);
    m_composer.resize(std::int32_t(device.width()), std::int32_t(device.height()));
    const QImage picture =
        readPicture(design, m_logicalRect.size(), m_scale).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The last value is the row length in pixels, at four bytes each. Without a picture the image
    // is null, which gives a null pointer and zero sizes.
    m_composer.setPicture({reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(),
        picture.height(), picture.bytesPerLine() / 4});
    if (design.has("Icon"))
        m_icon = readIcon(design);

    for (const DesignNode& child : design.children()) {
        if (child.isKind("Label")) {
            // An earlier label without an index blocks each later one of its name; an earlier one
            // with an index blocks only the same index. After index 0, index 1 passes and a second
            // 0 fails.
            for (const auto& other : m_labels) {
                if (sameIdentifier(other->name(), child.name()) &&
                    (other->index() < 0 || other->index() == child.intInRange("Index", -1, 0, 32767)))
                    child.fail(child.line(), {}, "a second label \"" + child.name() + "\" with this index");
            }
            auto label = std::make_unique<Label>(child, m_scale);
            label->setChangeHandler([this](const QRect& changed) { markDirty(changed); });
            // A plain pointer to the label that m_labels owns; it stays valid when that vector
            // grows, because the label itself does not move.
            m_labelOrder.push_back(label.get());
            m_labels.push_back(std::move(label));
        } else if (child.isKind("Timer")) {
            for (const auto& other : m_timers) {
                if (sameIdentifier(other->name(), child.name()))
                    child.fail(child.line(), {}, "a second timer \"" + child.name() + '"');
            }
            m_timers.push_back(std::make_unique<Timer>(child));
        } else {
            // Points into the caller's design, so it may be followed only while that design lives.
            // Form does so within its constructor.
            m_otherChildren.push_back(&child);
        }
    }
    // The whole frame starts out dirty, so the first flush composes all of it.
    m_dirty = deviceBounds();
}

FormBody::~FormBody() = default;

void FormBody::refuseChild(const DesignNode& child)
{
    child.fail(child.line(), {}, "a form holds no \"" + child.kind() + "\" blocks");
}

// Timers start only once the handler has returned; if it throws, none is started.
void FormBody::load(const std::function<void()>& handler)
{
    handler();
    for (const auto& t : m_timers)
        t->start();
}

Label& FormBody::label(std::string_view name, int index)
{
    for (Label* l : m_labelOrder) {
        if (l->index() == index && sameIdentifier(l->name(), name))
            return *l;
    }
    throw DesignError(m_name.toStdString(), 0, {}, "the form has no label " + indexedName(name, index));
}

Timer& FormBody::timer(std::string_view name)
{
    for (const auto& t : m_timers) {
        if (sameIdentifier(t->name(), name))
            return *t;
    }
    throw DesignError(m_name.toStdString(), 0, {}, "the form has no timer " + std::string(name));
}

void FormBody::setBackColor(raster::Colour colour)
{
    m_backColor = colour;
    m_composer.setBackground(toQRgb(colour));
    markDirty(deviceBounds());
}

void FormBody::setLayered(bool layered)
{
    m_layered = layered;
    applyColourKey();
}

void FormBody::setColourKey(std::optional<raster::Colour> key)
{
    m_layeredKey = key;
    applyColourKey();
}

// The key counts only while the form is layered and a key is set, so setLayered and setColourKey
// may come in either order. If the effective key stays the same, nothing is recomposed. The
// composer must have the new key before choosePresentation, which asks it.
void FormBody::applyColourKey()
{
    const std::optional<QRgb> key =
        m_layered && m_layeredKey ? std::optional<QRgb>(toQRgb(*m_layeredKey)) : std::nullopt;
    if (key == m_composer.colourKey())
        return;
    m_composer.setColourKey(key);
    choosePresentation();
    markDirty(deviceBounds());
    if (m_native && isShown())
        m_native->setShape(shownPixels());
}

void FormBody::markDirty(const QRect& deviceRect)
{
    m_dirty |= deviceRect;
    // Widening the rectangle is enough in both cases: a posted flush will take it in, and a hidden
    // form is flushed by prepareShow.
    if (m_flushPosted || !isShown())
        return;
    // Every caption a handler sets is composed in one go once it returns.
    m_flushPosted = true;
    Runtime::afterHandlers(&m_lifetime, [this] { flushChanges(); });
}

void FormBody::flushChanges()
{
    // Cleared first, so that a change from here on can post another flush.
    m_flushPosted = false;
    if (m_dirty.isEmpty())
        return;
    // Taken and emptied before composing, so that an area marked meanwhile is left for the next
    // flush and not wiped out.
    const QRect dirty = m_dirty;
    m_dirty = QRect();
    m_layers.clear();
    for (Label* label : m_labelOrder) {
        if (label->isVisible() && label->rect().intersects(dirty))
            m_layers.push_back(label->layer());
    }
    const compose::FrameComposer::Change change = m_composer.compose(fromQRect(dirty), m_layers);
    const QRect repaint = toQRect(change.repaint);
    // The frame has been brought up to date even when the form is hidden; only passing it on to
    // the window is skipped.
    if (!isShown() || repaint.isEmpty())
        return;
    present(repaint, [&] {
        if (m_native && change.shapeChanged())
            m_native->changeShape(toQRegion(change.removed), toQRegion(change.added));
    });
}

// Depends on the native window, the colour key and the window's current abilities, so it has to
// run again whenever one of these changes. Before the native window exists both settings are
// false, which means plain repainting by the widget.
void FormBody::choosePresentation()
{
    m_presentation.kept = m_native && m_native->keepsPicture();
    m_presentation.alphaKey = m_native && m_composer.colourKey() && m_native->seeThroughByAlpha();
}

// Takes the shape change as a callback because its place in the sequence matters. Where the window
// keeps the picture, the new pixels are stored first, so that an area the shape uncovers already
// has its content, and are shown last. Otherwise the shape changes at once and a repaint is
// requested.
void FormBody::present(const QRect& deviceRect, const std::function<void()>& reshape)
{
    if (!m_presentation.kept) {
        reshape();
        repaintPart(toLogical(deviceRect));
        return;
    }
    m_native->storePicture(pictureFor(deviceRect), deviceRect.topLeft());
    reshape();
    m_native->showPicture(deviceRect);
}

// Hands over the entire picture and, with a key, the entire shape. With show false it only
// prepares them, for a window not yet mapped. Both callers run once m_native is set, which this
// relies on.
void FormBody::presentWhole(bool show)
{
    const QRegion drawn = shownPixels();
    const auto reshape = [&] {
        if (m_composer.colourKey())
            m_native->setShape(drawn);
    };
    if (!m_presentation.kept) {
        reshape();
        if (show)
            repaintPart(QRect(QPoint(0, 0), m_logicalRect.size()));
        return;
    }
    QRect part = deviceBounds();
    // With a key, every pixel around the drawn ones is the key: one fill
    // instead of the pixels themselves.
    if (const std::optional<QRgb> key = m_composer.colourKey()) {
        // With alpha the surroundings become 0, fully transparent; otherwise they get the key
        // colour itself and the shape cuts them off.
        m_native->fillPicture(m_presentation.alphaKey ? 0 : *key);
        part = drawn.boundingRect();
    }
    // A keyed form with nothing drawn has an empty part, and the fill above is then its whole
    // picture.
    if (!part.isEmpty())
        m_native->storePicture(pictureFor(part), part.topLeft());
    reshape();
    if (show)
        m_native->showPicture(deviceBounds());
}

// Unless alpha is in use, the image refers to the composer's memory, so it must be used before the
// frame is composed again.
QImage FormBody::pictureFor(const QRect& deviceRect) const
{
    if (m_presentation.alphaKey)
        return seeThrough(deviceRect);
    // The frame's own pixels, not a copy.
    return toQImage(m_composer.framePart(fromQRect(deviceRect)));
}

QImage FormBody::seeThrough(const QRect& deviceRect) const
{
    // Limits the request to pixels the frame has; the image returned starts at this part's corner,
    // not at the form's.
    const QRect part = deviceRect & deviceBounds();
    QImage picture(part.size(), QImage::Format_ARGB32_Premultiplied);
    m_composer.seeThrough(
        fromQRect(part), reinterpret_cast<std::uint32_t*>(picture.bits()), picture.bytesPerLine() / 4);
    return picture;
}

// Copied so that the image outlasts later changes to the frame.
QImage FormBody::frame() const { return toQImage(m_composer.frame()).copy(); }

QRegion FormBody::shape() const { return toQRegion(m_composer.drawn()); }

QRect FormBody::deviceBounds() const { return toQRect(m_composer.bounds()); }

QRegion FormBody::shownPixels() const { return m_composer.colourKey() ? shape() : QRegion(deviceBounds()); }

// Rounds outward so that no changed pixel is missed: at scale 1.5, device columns 1 to 3 cover
// 0.67 to 2.67 and give logical columns 0 to 2.
QRect FormBody::toLogical(const QRect& deviceRect) const
{
    return QRectF(QPointF(deviceRect.topLeft()) / m_scale, QSizeF(deviceRect.size()) / m_scale).toAlignedRect();
}

void FormBody::prepareShow()
{
    // presentWhole reads the frame and its drawn region, so both must be current first.
    flushChanges();
    // Created at the first show and kept for later ones, which only hand over the picture again.
    if (!m_native) {
        // A keyed window gets an alpha channel where a compositor draws the
        // screen, so that its key pixels can be made see-through by alpha.
        QWindow* window = createNative(m_composer.colourKey().has_value() && NativeWindow::wantsAlpha());
        // With no windowed controls every pixel comes from the frame, so
        // the window system may keep the picture and Qt need not paint.
        m_native = NativeWindow::create(window, !holdsControls());
        m_native->setSeeThroughHandler([this] { seeThroughChanged(); });
        if (!m_showInTaskbar)
            m_native->keepOffTaskbar();
        if (!m_acceptsFocus)
            m_native->takeNoFocus();
        // Has to wait for m_native and has to precede presentWhole, which follows the choice.
        choosePresentation();
    }
    // Shown by the window system itself when it maps the window.
    presentWhole(false);
}

// A hidden form only notes the new way of presenting; its next show hands over the whole picture.
void FormBody::seeThroughChanged()
{
    choosePresentation();
    if (isShown())
        presentWhole(true);
}

void FormBody::paint(QPainter& painter, const QRect& r) const
{
    // Replaces the pixels underneath, alpha included. Blending would let old content show through
    // wherever the key is transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRectF source(QPointF(r.topLeft()) * m_scale, QSizeF(r.size()) * m_scale);
    if (!m_presentation.alphaKey) {
        painter.drawImage(QRectF(r), frame(), source);
        return;
    }
    // Every pixel is painted, the key's transparent: nothing clips the window.
    const QRect part = source.toAlignedRect() & deviceBounds();
    // The source is shifted to the part's own corner: at scale 1.5, logical x 1 is device 1.5, the
    // part starts at 1, and reading begins at 0.5.
    painter.drawImage(QRectF(r), seeThrough(part), QRectF(source.topLeft() - QPointF(part.topLeft()), source.size()));
}

} // namespace forms
