#pragma once

#include "platform/host/ControlInput.h"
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
// into the control's notifications by ControlInput's rules.
//
// Qt holds the pointer for the window while a button pressed in it is held,
// and tells a double click by its own interval. Keys carry their virtual key
// code (KeyCodes); Tab moves the focus and reaches no control.
class ControlWindow final : public QWidget, public SiteWindow {
    Q_OBJECT
public:
    ControlWindow(HostedControl& host, const raster::Image& image, QWidget& parent);
    ~ControlWindow() override;

    void setWindowRegion(std::optional<raster::Region> region, bool redraw) override;
    const std::optional<raster::Region>& windowRegion() const override { return m_region; }
    int regionsSet() const override { return m_regionsSet; }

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
    HostedControl& m_host;
    ControlInput m_input;
    const raster::Image& m_image;
    std::optional<raster::Region> m_region;
    int m_regionsSet = 0;
    std::vector<std::uint32_t> m_shown;
    QSize m_shownSize;
};

} // namespace forms::host
