/*
 * Turns the windows' focus events into gotFocus and lostFocus notifications, keeping one owner so
 * that repeated events send nothing.
 */
#include "platform/host/FocusTracker.h"

namespace forms::host {

void FocusTracker::focusIn(HostedControl& control)
{
    if (m_owner == &control)
        return;
    // The focus moved while the window was not active.
    if (HostedControl* previous = m_owner) {
        // Cleared before the notification, so that a focusOut or forget set off by the handler
        // finds no owner to act on.
        m_owner = nullptr;
        previous->notify([](control::UserControl& c) { c.lostFocus(); });
    }
    m_owner = &control;
    control.notify([](control::UserControl& c) { c.gotFocus(); });
}

void FocusTracker::focusOut(HostedControl& control, FocusLoss loss)
{
    if (m_owner != &control || loss == FocusLoss::WithWindow)
        return;
    m_owner = nullptr;
    control.notify([](control::UserControl& c) { c.lostFocus(); });
}

void FocusTracker::forget(HostedControl& control)
{
    if (m_owner == &control)
        m_owner = nullptr;
}

} // namespace forms::host
