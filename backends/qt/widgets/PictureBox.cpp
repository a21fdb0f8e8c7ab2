/*
 * Puts a model's picture on a Qt widget: the pixels are made once, at construction, paint events
 * only copy them, and mouse buttons are handed on in the model's own types.
 */
#include "backends/qt/widgets/PictureBox.h"

#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/forms/QtValues.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

namespace {

PictureBoxModel::Button buttonOf(const QMouseEvent& event)
{
    switch (event.button()) {
    case Qt::LeftButton: return PictureBoxModel::Button::Left;
    case Qt::RightButton: return PictureBoxModel::Button::Right;
    case Qt::MiddleButton: return PictureBoxModel::Button::Middle;
    default: return PictureBoxModel::Button::Other;
    }
}

raster::Point positionOf(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    return {at.x(), at.y()};
}

} // namespace

// Member order matters: m_pixels is painted from m_model, and m_shown borrows m_pixels' buffer, so
// that buffer must outlive it and stay in place. At 4 bytes a pixel, a width of 100 gives rows of
// 400 bytes.
PictureBox::PictureBox(const DesignNode& design, QWidget* form)
    : QWidget(form)
    , m_model(design, qt::windowSystem())
    , m_pixels(m_model.paint())
    , m_shown(reinterpret_cast<const uchar*>(m_pixels.bits()), m_pixels.width(), m_pixels.height(),
          qsizetype(m_pixels.width()) * 4, QImage::Format_RGB32)
{
    setObjectName(toQString(m_model.name()));
    setGeometry(toQRect(m_model.rect()));
    setFocusPolicy(m_model.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    // Qt skips erasing the background, so the image has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureBox::clientRect() const { return toQRect(m_model.clientRect()); }

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_shown);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_model.press(buttonOf(*event), positionOf(*event));
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { m_model.release(buttonOf(*event), positionOf(*event)); }

} // namespace forms
