#pragma once

#include "platform/host/HostedControl.h"

namespace forms::host {

// Which control of a form has the focus as its controls hear of it. A window
// system may take the keyboard focus away from the whole window when another
// window becomes active (another program, a message box); the controls keep
// it then, as they do on the system these forms come from, and hear of a
// change only when the focus moves within the form.
class FocusTracker {
public:
    void focusIn(HostedControl& control);
    void focusOut(HostedControl& control, FocusLoss loss);
    void forget(HostedControl& control);
    HostedControl* owner() const { return m_owner; }

private:
    HostedControl* m_owner = nullptr;
};

} // namespace forms::host
