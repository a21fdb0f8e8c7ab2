#pragma once

#include "platform/host/ControlWindows.h"
#include "platform/raster/Image.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace forms::host {

class HostedControl;

// The on-screen window of a hosted control: a child window of its form that
// shows the control's persistent image, clipped to the window region the
// control sets (for drawing and for the pointer alike), and turns Qt's input
// into the control's notifications.
//
// Mouse: Button 1 left, 2 right, 4 middle; X and Y in the control's pixels.
// A left press and release inside the region make MouseDown, MouseUp, Click.
// A left double click makes MouseDown, MouseUp, Click, DblClick, MouseUp: the
// second press is the double click and raises no MouseDown and no Click.
// A double click of another button counts as a press.
//
// Keys: KeyDown with the virtual key code and Shift mask, then KeyPress for
// each character the key types (Enter 13), and KeyUp on release. Held keys
// repeat KeyDown and KeyPress; Tab moves the focus and reaches no control.
class ControlWindow final : public QWidget, public SiteWindow {
    Q_OBJECT
public:
    ControlWindow(HostedControl& host, const raster::Image& image, QWidget& parent);
    ~ControlWindow() override;

    void setWindowRegion(std::optional<raster::Region> region, bool redraw) override;
    const std::optional<raster::Region>& windowRegion() const override { return m_region; }
    int regionsSet() const override { return m_regionsSet; }
    // Whether a point of the window, in its pixels, lies in its region.
    bool hits(QPoint local) const;

    raster::Rect bounds() const override;
    bool showChanges() override;
    void bringToFront() override { raise(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class MouseNotification { Down, Move, Up };
    void mouse(MouseNotification which, QMouseEvent* event);

    HostedControl& m_host;
    const raster::Image& m_image;
    std::optional<raster::Region> m_region;
    int m_regionsSet = 0;
    std::vector<std::uint32_t> m_shown;
    QSize m_shownSize;
    bool m_leftPressed = false;
    bool m_doubleClicked = false;
};

} // namespace forms::host
