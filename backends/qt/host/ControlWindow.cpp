/*
 * Shows a hosted control's image in a child widget and hands Qt's mouse, key and focus events on
 * to the control. The image is only read here: showChanges() compares it with the copy
 * paintEvent() took of what it last painted, and asks for a repaint when they differ. Mouse and
 * key events go through m_input once KeyCodes has turned them into the control's codes, while
 * focus changes go straight to the host.
 */
#include "backends/qt/host/ControlWindow.h"

#include "backends/qt/forms/QtValues.h"
#include "backends/qt/host/KeyCodes.h"
#include "backends/qt/host/RegionMask.h"
#include "platform/host/HostedControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace forms::host {

// Host and image are held by reference and must outlive the window: the destructor still calls the
// host.
ControlWindow::ControlWindow(HostedControl& host, const raster::Image& image, QWidget& parent)
    : QWidget(&parent)
    , m_host(host)
    , m_input(host)
    , m_image(image)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
    // Every pixel comes from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

ControlWindow::~ControlWindow() { m_host.windowGone(); }

raster::Rect ControlWindow::bounds() const { return fromQRect(geometry()); }

void ControlWindow::setWindowRegion(std::optional<raster::Region> region, bool redraw)
{
    // Counts calls, also those that set an equal region and so leave the mask alone.
    ++m_regionsSet;
    if (region != m_region) {
        m_region = std::move(region);
        if (m_region)
            setMask(toQRegion(*m_region));
        else
            clearMask();
    }
    if (redraw)
        update();
}

// True until the changed image has been painted, since only paintEvent() renews the copy.
// m_shownSize starts out invalid, so before the first paint a change is reported whatever the
// image holds.
bool ControlWindow::showChanges()
{
    const QSize size(m_image.width(), m_image.height());
    const std::size_t count = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height());
    // The sizes come first: only when they agree does m_shown hold as many words as memcmp reads.
    if (size == m_shownSize && std::memcmp(m_shown.data(), m_image.bits(), count * sizeof(std::uint32_t)) == 0)
        return false;
    update();
    return true;
}

void ControlWindow::paintEvent(QPaintEvent*)
{
    const int width = m_image.width();
    const int height = m_image.height();
    // The image's words are 0xFFRRGGBB, which Qt reads in place as RGB32.
    const QImage view(reinterpret_cast<const uchar*>(m_image.bits()), width, height, static_cast<qsizetype>(width) * 4,
        QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, width, height), view);
    m_shown.assign(m_image.bits(), m_image.bits() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    m_shownSize = QSize(width, height);
}

void ControlWindow::mousePressEvent(QMouseEvent* event)
{
    m_input.press(mouseButtonCode(event->button()), shiftMask(event->modifiers()),
        static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void ControlWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click as this event in place of a press.
    m_input.press(mouseButtonCode(event->button()), shiftMask(event->modifiers()),
        static_cast<float>(event->position().x()), static_cast<float>(event->position().y()), Press::Double);
}

void ControlWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_input.release(mouseButtonCode(event->button()), shiftMask(event->modifiers()),
        static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void ControlWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_input.move(mouseButtonsMask(event->buttons()), shiftMask(event->modifiers()),
        static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void ControlWindow::keyPressEvent(QKeyEvent* event)
{
    // The key goes down before its characters are typed; one press may carry several or none.
    // QWidget's own handler would let the key go on to the parent, so it is not called.
    m_input.keyDown(
        virtualKeyCode(event->key(), event->modifiers()), shiftMask(event->modifiers(), event->key(), true));
    for (std::int16_t character : typedCharacters(event->text()))
        m_input.typed(character);
}

void ControlWindow::keyReleaseEvent(QKeyEvent* event)
{
    m_input.keyUp(virtualKeyCode(event->key(), event->modifiers()), shiftMask(event->modifiers(), event->key(), false),
        event->isAutoRepeat());
}

void ControlWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_host.focusIn();
}

void ControlWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Activating another window takes the focus from the whole form, which
    // the controls do not hear of.
    const Qt::FocusReason reason = event->reason();
    m_host.focusOut(reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ? FocusLoss::WithWindow
                                                                                            : FocusLoss::WithinForm);
}

} // namespace forms::host
