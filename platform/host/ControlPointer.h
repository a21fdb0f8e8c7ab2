#pragma once

#include "platform/raster/HandleTable.h"
#include "platform/raster/Point.h"

#include <algorithm>
#include <vector>

namespace forms::host {

// The pointer as the controls' polls ask after it: what GetCursorPos and
// WindowFromPoint of the controls stand on, in screen pixels and control
// window handles. A backend answers it from its window system.
//
// A source may answer from what the window system has already told the
// program rather than asking it each time, as long as the answers are those a
// fresh question would get: the hover polls of many controls run twenty times
// a second while anything changes, and a question to the display server is a
// round trip that wakes the program twice more.
class ControlPointer {
public:
    virtual ~ControlPointer() = default;

    // The pointer's position on the screen. While the pointer is away from
    // every watched window a source may give the last position it knows,
    // unless `exact` asks for the position now.
    virtual raster::Point position(bool exact) = 0;
    // The control window of ours that a click at `screen` would reach,
    // honouring the stacking order, the windows' shapes and the controls'
    // regions; 0 for a form itself and for any window that is no control of
    // ours.
    virtual raster::Hwnd controlWindowAt(raster::Point screen) = 0;

    // The polls of one timer tick begin; what the system was asked during
    // the previous one is old news.
    virtual void beginTick() { }
    // Whether the answers given since the last beginTick stay the answers
    // until the source reports a change: true while it hears of every motion
    // and crossing that could alter them, false while only asking again could
    // tell.
    virtual bool followsChanges() const { return false; }

    // Hears of every change the source notices that may make an earlier
    // answer wrong now.
    class Listener {
    public:
        virtual void pointerChanged() = 0;

    protected:
        ~Listener() = default;
    };
    void addListener(Listener& listener) { m_listeners.push_back(&listener); }
    void removeListener(Listener& listener) { std::erase(m_listeners, &listener); }

protected:
    void changed()
    {
        // By index: a listener may come or go while it hears.
        for (std::size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->pointerChanged();
    }

private:
    std::vector<Listener*> m_listeners;
};

} // namespace forms::host
