/*
 * Keeps track of the control that holds the focus and tells controls when they gain or lose it.
 * Deactivating the window or opening a popup leaves the owner in place, so the focus coming back
 * to it tells nothing.
 */
#include "backends/qt/host/FocusTracker.h"

#include "backends/qt/host/HostedControl.h"

namespace forms::host {

void FocusTracker::focusIn(HostedControl& control)
{
    if (m_owner == &control)
        return;
    // The focus moved while the window was not active.
    if (HostedControl* previous = m_owner) {
        // Cleared first, so a handler that calls back in finds no owner.
        m_owner = nullptr;
        previous->notify([](control::UserControl& c) { c.lostFocus(); });
    }
    m_owner = &control;
    control.notify([](control::UserControl& c) { c.gotFocus(); });
}

void FocusTracker::focusOut(HostedControl& control, Qt::FocusReason reason)
{
    if (m_owner != &control || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    m_owner = nullptr;
    control.notify([](control::UserControl& c) { c.lostFocus(); });
}

// Drops the pointer without telling the control.
void FocusTracker::forget(HostedControl& control)
{
    if (m_owner == &control)
        m_owner = nullptr;
}

} // namespace forms::host
