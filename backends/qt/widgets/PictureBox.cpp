#include "backends/qt/widgets/PictureBox.h"

#include "backends/qt/forms/QtValues.h"
#include "platform/design/DesignNode.h"
#include "platform/design/Geometry.h"
#include "platform/forms/Runtime.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

namespace {

// One ring of a border, inset pixels in from the outside: the top and left
// lines in one colour, the bottom and right lines (with the corners they
// share with the others) in the second.
void drawRing(QPainter& painter, const QRect& outside, int inset, QRgb topLeft, QRgb bottomRight)
{
    const QRect ring = outside.adjusted(inset, inset, -inset, -inset);
    const int right = ring.x() + ring.width() - 1;
    const int bottom = ring.y() + ring.height() - 1;
    painter.fillRect(QRect(ring.x(), ring.y(), ring.width() - 1, 1), QColor::fromRgb(topLeft));
    painter.fillRect(QRect(ring.x(), ring.y(), 1, ring.height() - 1), QColor::fromRgb(topLeft));
    painter.fillRect(QRect(ring.x(), bottom, ring.width(), 1), QColor::fromRgb(bottomRight));
    painter.fillRect(QRect(right, ring.y(), 1, ring.height()), QColor::fromRgb(bottomRight));
}

QImage loadPicture(const DesignNode& design)
{
    const std::string path = design.text("Picture");
    if (path.empty())
        return {};
    QImage picture(toQString(path));
    if (picture.isNull())
        design.fail(design.find("Picture")->line, "Picture", "no picture can be read from \"" + path + '"');
    return picture;
}

} // namespace

PictureBox::PictureBox(const DesignNode& design, QWidget* form)
    : QWidget(form)
{
    design.expectOnlyKeys(
        {"Left", "Top", "Width", "Height", "TabIndex", "TabStop", "Picture", "BorderStyle", "Appearance"});
    setObjectName(toQString(design.name()));
    setGeometry(toQRect(toPixels(readTwipsRect(design, {1215, 1215, 0}), 1)));
    m_tabIndex = design.intInRange("TabIndex", 0, 0, 32767);
    setFocusPolicy(design.boolean("TabStop", true) ? Qt::StrongFocus : Qt::ClickFocus);
    m_borderStyle = design.intInRange("BorderStyle", 1, 0, 1);
    m_appearance = design.intInRange("Appearance", 1, 0, 1);
    m_picture = loadPicture(design);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureBox::clientRect() const
{
    const int border = m_borderStyle == 0 ? 0 : m_appearance == 1 ? SunkenBorderWidth : 1;
    return rect().adjusted(border, border, -border, -border);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(toQRgb(control::SystemButtonFace)));
    if (!m_picture.isNull()) {
        const QRect client = clientRect();
        painter.setClipRect(client);
        painter.drawImage(client.topLeft(), m_picture);
        painter.setClipping(false);
    }
    if (m_borderStyle == 0)
        return;
    if (m_appearance == 1) {
        drawRing(painter, rect(), 0, OuterShadow, OuterHighlight);
        drawRing(painter, rect(), 1, InnerDarkShadow, InnerLight);
    } else {
        drawRing(painter, rect(), 0, 0xFF000000, 0xFF000000);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    if (click && m_clicked)
        Runtime::runHandler(m_clicked);
}

} // namespace forms
