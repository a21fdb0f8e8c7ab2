/*
 * Joins one control to its window, the form's clock and pointer, and the focus tracker.
 * Notifications pass through run, which calls the control as a handler and then has the window
 * show what was drawn. notify wakes the clock afterwards, whereas tick reports whether the poll
 * was quiet.
 */
#include "platform/host/HostedControl.h"

#include "platform/forms/Runtime.h"
#include "platform/host/FocusTracker.h"

#include <stdexcept>

namespace forms::host {

// The window is given the surface's image, so m_surface has to be declared, and thus initialised,
// before m_window. The clock learns of the control last, once its members are set up.
HostedControl::HostedControl(std::string name, int index, ControlWindows& form, raster::Rect bounds, Ambient ambient,
    ControlClock& clock, ControlPointer& pointer, FocusTracker& focus)
    : m_name(std::move(name))
    , m_index(index)
    , m_ambient(std::move(ambient))
    , m_clock(clock)
    , m_pointer(pointer)
    , m_focus(focus)
    , m_surface(static_cast<std::int32_t>(bounds.width()), static_cast<std::int32_t>(bounds.height()))
    , m_window(form.makeWindow(*this, m_surface.image(), m_name, bounds))
{
    m_surface.setWindow(m_window->handle());
    m_clock.add(*this);
}

HostedControl::~HostedControl()
{
    m_clock.remove(*this);
    m_focus.forget(*this);
    // Done here, the window goes while the control still exists; left to the members, m_control
    // would be destroyed first, as it is declared later.
    m_window.reset();
}

void HostedControl::windowGone()
{
    // The form is destroying it.
    static_cast<void>(m_window.release());
}

void HostedControl::setControl(std::unique_ptr<control::UserControl> control)
{
    // Checked before anything is stored, so a refused control leaves the site as it was.
    const int interval = control->timerInterval();
    if (interval < 1)
        throw std::invalid_argument("control " + m_name + " states a timer interval of " + std::to_string(interval) +
            " ms; it must be at least 1");
    m_control = std::move(control);
    m_timerInterval = interval;
}

bool HostedControl::run(const std::function<void(control::UserControl&)>& notification)
{
    Runtime::runHandler([&] { notification(*m_control); });
    // The window is tested after the handler, as windowGone may have been called in the meantime.
    return m_window && m_window->showChanges();
}

void HostedControl::notify(const std::function<void(control::UserControl&)>& notification)
{
    if (!m_control)
        return;
    run(notification);
    m_clock.wake();
}

void HostedControl::setPropertyChangedHandler(std::function<void(std::string_view)> handler)
{
    m_propertyChanged = std::move(handler);
}

void HostedControl::focusIn() { m_focus.focusIn(*this); }

void HostedControl::focusOut(FocusLoss loss) { m_focus.focusOut(*this, loss); }

bool HostedControl::tick()
{
    if (!m_control)
        return true;
    const int regions = m_window ? m_window->regionsSet() : 0;
    // Saved and put back, so that a tick running inside another one leaves the flag set for the
    // outer one.
    const bool wasTicking = m_ticking;
    m_ticking = true;
    m_changedInTick = false;
    const bool drew = run([](control::UserControl& c) { c.timer(); });
    m_ticking = wasTicking;
    const bool regionSet = m_window && m_window->regionsSet() != regions;
    return m_control->timerPollsPointer() && !drew && !regionSet && !m_changedInTick && m_timerEnabled;
}

void HostedControl::propertyChanged(std::string_view name)
{
    m_changedInTick = true;
    m_clock.wake();
    if (m_propertyChanged)
        m_propertyChanged(name);
}

void HostedControl::setTimerEnabled(bool on)
{
    m_timerEnabled = on;
    // A poll switches its own timer off and on again on every tick.
    if (!m_ticking)
        m_clock.wake();
    m_clock.timerSwitched();
}

raster::Point HostedControl::cursorPos()
{
    // Where the pointer is matters to a poll only when it may be leaving: a
    // control that last saw itself under the pointer gets the position now.
    return m_pointer.position(m_lastAnswerOwn);
}

raster::Hwnd HostedControl::windowFromPoint(raster::Point screen)
{
    const raster::Hwnd found = m_pointer.controlWindowAt(screen);
    // Kept for the next cursorPos, which passes it on to the pointer.
    m_lastAnswerOwn = m_window && found == m_window->handle();
    return found;
}

} // namespace forms::host
