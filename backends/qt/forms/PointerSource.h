#pragma once

#include <QPoint>

#include <vector>

class QWidget;

namespace forms {

// Where the pointer is and which of the program's top-level windows it
// reaches: what GetCursorPos and WindowFromPoint of the controls stand on.
//
// A source may answer from what the window system has already told the
// program rather than asking it each time, as long as the answers are those a
// fresh question would get: the hover polls of many controls run twenty times
// a second while anything changes, and a question to the display server is a
// round trip that wakes the program twice more.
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

    // Whether the answers given since the last beginTick stay the answers
    // until the source reports a change: true while it hears of every motion
    // and crossing that could alter them, false while only asking again could
    // tell (a source that asks every time, a pointer grabbed by a press, a
    // modal window that keeps motions from the watched ones).
    virtual bool followsChanges() const { return false; }

    // Hears of every change the source notices that may make an earlier
    // answer of position or windowAt wrong now.
    class Listener {
    public:
        virtual void pointerChanged() = 0;

    protected:
        ~Listener() = default;
    };
    void addListener(Listener& listener);
    void removeListener(Listener& listener);

protected:
    // The pointer moved or crossed a window's edge, a window was watched or
    // unwatched, or what the source knows became less certain.
    void changed();

private:
    std::vector<Listener*> m_listeners;
};

} // namespace forms
