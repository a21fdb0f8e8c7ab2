#pragma once

#include <QPoint>

#include <memory>

class QWidget;

namespace forms::host {

// Where the pointer is and which of the program's top-level windows it
// reaches: what GetCursorPos and WindowFromPoint of the controls stand on.
//
// A source may answer from what the window system has already told the
// program rather than asking it each time, as long as the answers are those a
// fresh question would get: the hover polls of many controls run twenty times
// a second, and a question to the display server is a round trip that wakes
// the program twice more.
class PointerSource {
public:
    virtual ~PointerSource() = default;

    // Starts and stops following the pointer over a top-level window.
    virtual void watch(QWidget* topLevel) = 0;
    virtual void unwatch(QWidget* topLevel) = 0;

    // The pointer's position in Qt's global coordinates. While the pointer is
    // away from every watched window a source may give the last position it
    // knows, unless `exact` asks for the position now.
    virtual QPoint position(bool exact) = 0;
    // The watched window that a click at `global` would reach, honouring the
    // stacking order and the windows' shapes; nullptr when another window or
    // none would take it.
    virtual QWidget* windowAt(QPoint global) = 0;

    // The polls of one timer tick begin; what the system was asked during
    // the previous one is old news.
    virtual void beginTick() { }

    // The source the program's hosts share: one that follows the X server's
    // pointer events on X11, one that asks Qt everywhere else.
    static std::shared_ptr<PointerSource> shared();
};

} // namespace forms::host
