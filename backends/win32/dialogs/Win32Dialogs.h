#pragma once

#include "platform/forms/Dialogs.h"
#include "platform/win32/System.h"

namespace forms {

// The boxes on Win32, modal over an owner window (none: over no window). The
// input box is a dialog of its own in the system's dialog font at 9 points,
// which the system sizes, with the whole dialog, for the DPI of the monitor
// it opens on (for the system's DPI where the program is not aware of each
// monitor's); the message box is MessageBoxW's. A box that cannot be shown
// throws std::runtime_error with the system's words for why.
class Win32Dialogs final : public Dialogs {
public:
    explicit Win32Dialogs(HWND owner = nullptr)
        : m_owner(owner)
    {
    }
    std::optional<std::string> inputBox(
        const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    void messageBox(const std::string& text, const std::string& title) override;

private:
    HWND m_owner;
};

} // namespace forms
