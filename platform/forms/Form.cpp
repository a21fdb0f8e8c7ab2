#include "platform/forms/Form.h"

#include "platform/forms/DesignError.h"
#include "platform/forms/DesignNode.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/QtColour.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace forms {

namespace {

QImage readImage(const DesignNode& design, QStringView key, QSize clip)
{
    const QString path = design.text(key, QString());
    QImageReader reader(path);
    const QSize full = reader.size();
    if (full.isValid())
        reader.setClipRect(QRect(QPoint(0, 0), clip.boundedTo(full)));
    QImage image = reader.read();
    if (image.isNull()) {
        design.fail(design.find(key)->line, key.toString(),
            QStringLiteral("no picture can be read from \"%1\": %2").arg(path, reader.errorString()));
    }
    return image;
}

// Every size the icon file holds.
QIcon readIcon(const DesignNode& design)
{
    const QString path = design.text(u"Icon", QString());
    QIcon icon(path);
    if (icon.availableSizes().isEmpty()) {
        design.fail(design.find(u"Icon")->line, QStringLiteral("Icon"),
            QStringLiteral("no icon can be read from \"%1\"").arg(path));
    }
    return icon;
}

// Only the top-left part that the window shows is decoded. One picture pixel
// covers one 96 dpi pixel, so the form looks the same at every density.
QImage readPicture(const DesignNode& design, QSize logicalSize, double scale)
{
    if (!design.has(u"Picture"))
        return {};
    QImage picture = readImage(design, u"Picture", logicalSize);
    if (scale != 1) {
        picture = picture.scaled(QSize(qCeil(picture.width() * scale), qCeil(picture.height() * scale)),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture;
}

double screenScaleAt(QPoint position)
{
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

Form::Form(const DesignNode& design, double scale)
{
    if (!design.isKind(u"Form"))
        design.fail(
            design.line(), QString(), QStringLiteral("expected a \"Form\" block, found \"%1\"").arg(design.kind()));
    design.expectOnlyKeys({u"Left", u"Top", u"Width", u"Height", u"Caption", u"BorderStyle", u"ShowInTaskbar",
        u"AcceptsFocus", u"BackColor", u"ForeColor", u"Picture", u"Icon"});
    setObjectName(design.name());
    const TwipsRect twips = readTwipsRect(design, {4800, 3600, 1});
    const QRect logical = toPixels(twips, 1);
    m_scale = scale > 0 ? scale : screenScaleAt(logical.topLeft());

    Qt::WindowFlags flags = Qt::Window;
    const int borderStyle = design.intInRange(u"BorderStyle", 1, 0, 1);
    if (borderStyle == 0)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (!design.boolean(u"AcceptsFocus", true)) {
        flags |= Qt::WindowDoesNotAcceptFocus;
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    setWindowFlags(flags);
    setWindowTitle(design.text(u"Caption", QString()));
    m_showInTaskbar = design.boolean(u"ShowInTaskbar", true);
    m_backColor = raster::Colour(design.uint32(u"BackColor", control::SystemButtonFace.value()));
    design.uint32(u"ForeColor", 0);

    // The form paints every pixel itself from its frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(logical);
    setFixedSize(logical.size());
    m_composer.setBackground(toQRgb(m_backColor));
    m_composer.resize(toPixels(twips, m_scale).size());
    m_composer.setPicture(readPicture(design, logical.size(), m_scale));
    if (design.has(u"Icon"))
        setWindowIcon(readIcon(design));

    for (const DesignNode& child : design.children()) {
        if (child.isKind(u"Label")) {
            for (const auto& other : m_labels) {
                if (other->name().compare(child.name(), Qt::CaseInsensitive) == 0 &&
                    (other->index() < 0 || other->index() == child.intInRange(u"Index", -1, 0, 32767))) {
                    child.fail(child.line(), QString(),
                        QStringLiteral("a second label \"%1\" with this index").arg(child.name()));
                }
            }
            auto label = std::make_unique<Label>(child, m_scale);
            label->setChangeHandler([this](const QRect& changed) { markDirty(changed); });
            m_labelOrder.push_back(label.get());
            m_labels.push_back(std::move(label));
        } else if (child.isKind(u"Timer")) {
            for (const auto& other : m_timers) {
                if (other->name().compare(child.name(), Qt::CaseInsensitive) == 0)
                    child.fail(child.line(), QString(), QStringLiteral("a second timer \"%1\"").arg(child.name()));
            }
            m_timers.push_back(std::make_unique<Timer>(child, this));
        } else if (child.isKind(u"PictureBox")) {
            for (const PictureBox* other : m_pictureBoxes) {
                if (other->objectName().compare(child.name(), Qt::CaseInsensitive) == 0)
                    child.fail(
                        child.line(), QString(), QStringLiteral("a second picture box \"%1\"").arg(child.name()));
            }
            m_pictureBoxes.push_back(new PictureBox(child, this));
        } else {
            child.fail(child.line(), QString(), QStringLiteral("a form holds no \"%1\" blocks").arg(child.kind()));
        }
    }
    TabOrder& order = tabOrder();
    for (PictureBox* box : m_pictureBoxes)
        order.add(*box, box->tabIndex());
    order.link();
    order.focusFirst();
    m_dirty = QRect(QPoint(0, 0), m_composer.size());
}

Form::~Form() = default;

void Form::load(const std::function<void()>& handler)
{
    handler();
    for (const auto& t : m_timers)
        t->start();
}

Label& Form::label(QStringView name, int index)
{
    for (Label* l : m_labelOrder) {
        if (l->index() == index && l->name().compare(name, Qt::CaseInsensitive) == 0)
            return *l;
    }
    const QString which = index < 0 ? name.toString() : QStringLiteral("%1(%2)").arg(name).arg(index);
    throw DesignError(objectName(), 0, QString(), QStringLiteral("the form has no label %1").arg(which));
}

std::vector<PictureBox*> Form::pictureBoxes()
{
    std::vector<PictureBox*> boxes;
    for (QWidget* control : tabOrder().controls()) {
        const auto box = std::find(m_pictureBoxes.begin(), m_pictureBoxes.end(), control);
        if (box != m_pictureBoxes.end())
            boxes.push_back(*box);
    }
    return boxes;
}

PictureBox& Form::pictureBox(QStringView name)
{
    for (PictureBox* p : m_pictureBoxes) {
        if (p->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return *p;
    }
    throw DesignError(objectName(), 0, QString(), QStringLiteral("the form has no picture box %1").arg(name));
}

Timer& Form::timer(QStringView name)
{
    for (const auto& t : m_timers) {
        if (t->name().compare(name, Qt::CaseInsensitive) == 0)
            return *t;
    }
    throw DesignError(objectName(), 0, QString(), QStringLiteral("the form has no timer %1").arg(name));
}

void Form::setBackColor(raster::Colour colour)
{
    m_backColor = colour;
    m_composer.setBackground(toQRgb(colour));
    markDirty(QRect(QPoint(0, 0), m_composer.size()));
}

std::int32_t Form::windowLong(int index) const { return index == GWL_EXSTYLE ? m_exStyle : 0; }

void Form::setWindowLong(int index, std::int32_t value)
{
    if (index != GWL_EXSTYLE)
        return;
    m_exStyle = value;
    applyColourKey();
}

void Form::setLayeredWindowAttributes(raster::Colour key, std::uint8_t alpha, std::uint32_t flags)
{
    m_layeredKey = (flags & LWA_COLORKEY) ? std::optional<raster::Colour>(key) : std::nullopt;
    setWindowOpacity((flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
    applyColourKey();
}

void Form::applyColourKey()
{
    const bool layered = (static_cast<std::uint32_t>(m_exStyle) & WS_EX_LAYERED) != 0;
    const std::optional<QRgb> key = layered && m_layeredKey ? std::optional<QRgb>(toQRgb(*m_layeredKey)) : std::nullopt;
    if (key == m_composer.colourKey())
        return;
    m_composer.setColourKey(key);
    m_composer.resize(m_composer.size());
    markDirty(QRect(QPoint(0, 0), m_composer.size()));
    if (m_native && isVisible())
        m_native->setShape(key ? m_composer.drawn() : QRegion(QRect(QPoint(0, 0), m_composer.size())));
}

void Form::markDirty(const QRect& deviceRect)
{
    m_dirty |= deviceRect;
    if (m_flushPosted || !isVisible())
        return;
    // Every caption a handler sets is composed in one go once it returns.
    m_flushPosted = true;
    QMetaObject::invokeMethod(this, &Form::flushChanges, Qt::QueuedConnection);
}

void Form::flushChanges()
{
    m_flushPosted = false;
    if (m_dirty.isEmpty())
        return;
    const QRect dirty = m_dirty;
    m_dirty = QRect();
    const FrameComposer::Change change = m_composer.compose(dirty, m_labelOrder);
    if (!isVisible() || change.repaint.isEmpty())
        return;
    const bool kept = m_native && m_native->keepsPicture();
    if (kept)
        m_native->storePicture(pictureFor(change.repaint), change.repaint.topLeft());
    if (m_native && change.shapeChanged())
        m_native->changeShape(change.removed, change.added);
    if (kept)
        m_native->showPicture(change.repaint);
    else
        update(toLogical(change.repaint));
}

QImage Form::pictureFor(const QRect& deviceRect) const
{
    if (m_composer.colourKey() && m_native->seeThroughByAlpha())
        return m_composer.seeThrough(deviceRect);
    // The frame's own pixels, not a copy.
    const QImage& frame = m_composer.frame();
    return QImage(frame.constScanLine(deviceRect.y()) + deviceRect.x() * 4, deviceRect.width(), deviceRect.height(),
        frame.bytesPerLine(), frame.format());
}

void Form::storeWholePicture(const QRegion& drawn)
{
    QRect part(QPoint(0, 0), m_composer.size());
    // With a key, every pixel around the drawn ones is the key: one fill
    // instead of the pixels themselves.
    if (const std::optional<QRgb> key = m_composer.colourKey()) {
        m_native->fillPicture(m_native->seeThroughByAlpha() ? 0 : *key);
        part = drawn.boundingRect();
    }
    if (!part.isEmpty())
        m_native->storePicture(pictureFor(part), part.topLeft());
}

void Form::showWholePicture()
{
    const QRect all(QPoint(0, 0), m_composer.size());
    const QRegion drawn = m_composer.colourKey() ? m_composer.drawn() : QRegion(all);
    if (m_native->keepsPicture())
        storeWholePicture(drawn);
    if (m_composer.colourKey())
        m_native->setShape(drawn);
    if (m_native->keepsPicture())
        m_native->showPicture(all);
    else
        update();
}

QRect Form::toLogical(const QRect& deviceRect) const
{
    return QRectF(QPointF(deviceRect.topLeft()) / m_scale, QSizeF(deviceRect.size()) / m_scale).toAlignedRect();
}

void Form::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        flushChanges();
        if (!m_native) {
            // A keyed window gets an alpha channel, so that where a compositor
            // draws the screen its key pixels can be made see-through by alpha.
            if (m_composer.colourKey())
                setAttribute(Qt::WA_TranslucentBackground);
            winId();
            // With no windowed controls every pixel comes from the frame, so
            // the window system may keep the picture and Qt need not paint.
            const bool framesOnly = findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
            m_native = NativeWindow::create(windowHandle(), framesOnly);
            m_native->setSeeThroughHandler([this] { seeThroughChanged(); });
            if (!m_showInTaskbar)
                m_native->keepOffTaskbar();
        }
        const QRegion drawn =
            m_composer.colourKey() ? m_composer.drawn() : QRegion(QRect(QPoint(0, 0), m_composer.size()));
        if (m_native->keepsPicture())
            storeWholePicture(drawn);
        if (m_composer.colourKey())
            m_native->setShape(drawn);
    }
    QWidget::setVisible(visible);
}

void Form::seeThroughChanged()
{
    if (isVisible())
        showWholePicture();
}

void Form::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = event->rect();
    const QRectF source(QPointF(r.topLeft()) * m_scale, QSizeF(r.size()) * m_scale);
    if (!m_composer.colourKey() || !m_native || !m_native->seeThroughByAlpha()) {
        painter.drawImage(QRectF(r), m_composer.frame(), source);
        return;
    }
    // Every pixel is painted, the key's transparent: nothing clips the window.
    const QRect part = source.toAlignedRect() & m_composer.frame().rect();
    painter.drawImage(
        QRectF(r), m_composer.seeThrough(part), QRectF(source.topLeft() - QPointF(part.topLeft()), source.size()));
}

} // namespace forms
