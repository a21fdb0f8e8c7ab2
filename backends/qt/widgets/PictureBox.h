#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace forms {

class DesignNode;

// A windowed picture control: its picture drawn unscaled from the top-left
// corner of the area inside its border, clipped to that area. It takes the
// focus by the tab key or a click and shows no focus mark; a press and
// release of the left button over it is a click.
//
// Design keys: Left, Top, Width, Height (twips), TabIndex, TabStop, Picture
// (the file or Qt resource of the picture), BorderStyle (0: none; 1: a
// border) and Appearance (0: a flat black line; 1: the sunken 3-D edge, two
// pixels wide).
class PictureBox : public QWidget {
    Q_OBJECT
public:
    // The four colours of the sunken edge, outermost first: top and left,
    // then bottom and right.
    static constexpr QRgb OuterShadow = 0xFF808080;
    static constexpr QRgb OuterHighlight = 0xFFFFFFFF;
    static constexpr QRgb InnerDarkShadow = 0xFF404040;
    static constexpr QRgb InnerLight = 0xFFD4D0C8;
    // Inside a border; the area a flat border leaves is one pixel wider.
    static constexpr int SunkenBorderWidth = 2;

    PictureBox(const DesignNode& design, QWidget* form);

    int tabIndex() const { return m_tabIndex; }
    // The area inside the border, in the control's pixels.
    QRect clientRect() const;
    const QImage& picture() const { return m_picture; }

    void setClickHandler(std::function<void()> handler) { m_clicked = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tabIndex = 0;
    int m_borderStyle = 1;
    int m_appearance = 1;
    QImage m_picture;
    bool m_pressed = false;
    std::function<void()> m_clicked;
};

} // namespace forms
