#pragma once

#include "platform/forms/PictureBoxModel.h"
#include "platform/raster/Image.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace forms {

class DesignNode;

// A windowed picture control on Qt: the window of a PictureBoxModel, which
// reads the design, draws every pixel and decides what a click is. It takes
// the focus by the tab key (unless TabStop = False) or a click and shows no
// focus mark.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    // The four colours of the sunken edge, outermost first: top and left,
    // then bottom and right (the model's, as Qt holds them).
    static constexpr QRgb OuterShadow = raster::toPixel(PictureBoxModel::OuterShadow);
    static constexpr QRgb OuterHighlight = raster::toPixel(PictureBoxModel::OuterHighlight);
    static constexpr QRgb InnerDarkShadow = raster::toPixel(PictureBoxModel::InnerDarkShadow);
    static constexpr QRgb InnerLight = raster::toPixel(PictureBoxModel::InnerLight);
    // Inside a border; the area a flat border leaves is one pixel wider.
    static constexpr int SunkenBorderWidth = PictureBoxModel::SunkenBorderWidth;

    PictureBox(const DesignNode& design, QWidget* form);

    const PictureBoxModel& model() const { return m_model; }
    int tabIndex() const { return m_model.tabIndex(); }
    // The area inside the border, in the control's pixels.
    QRect clientRect() const;

    void setClickHandler(std::function<void()> handler) { m_model.setClickHandler(std::move(handler)); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PictureBoxModel m_model;
    // The model's pixels, painted once: nothing changes them later.
    raster::Image m_pixels;
    // m_pixels as Qt reads them, without a copy.
    QImage m_shown;
};

} // namespace forms
