#pragma once

#include "platform/host/ControlForm.h"
#include "platform/win32/System.h"

#include <memory>

namespace forms {
class Win32Dialogs;
} // namespace forms

namespace forms::win32 {
class Win32Form;
} // namespace forms::win32

namespace forms::host {

class Win32UserControlHost;

// A form of windowed controls on Win32, built from a stored design: the
// top-level window with its labels and picture boxes (win32::Win32Form), the
// user-drawn controls on it (Win32UserControlHost) and the boxes, modal over
// its window (Win32Dialogs). The host goes before the form, as a control host
// must; the boxes go before the window they are modal over.
class Win32ControlForm final : public ControlForm {
public:
    // Reads the design (a file, or ":/a/b" for the resource "a/b" built into
    // the program) on forms::win32::start()'s window system, lets addKinds
    // register the control kinds on the host, then builds the form from the
    // rest of the design and the controls on it. Throws DesignError for a
    // design that cannot be read or does not fit, std::runtime_error for a
    // window the system would not make.
    Win32ControlForm(const std::string& designPath, const ControlHost::Options& options,
        const std::function<void(ControlHost&)>& addKinds);
    ~Win32ControlForm() override;
    Win32ControlForm(const Win32ControlForm&) = delete;
    Win32ControlForm& operator=(const Win32ControlForm&) = delete;

    FormBody& body() override;
    ControlHost& host() override;
    Dialogs& dialogs() override;
    void setPictureClickHandler(std::string_view pictureBox, std::function<void()> handler) override;
    void show() override;

    win32::Win32Form& form() { return *m_form; }
    // The native window of a hosted control; nullptr once it is gone.
    static HWND window(const HostedControl& control);

private:
    // Destroyed from the last up: the host first, then the boxes, then the
    // form's window.
    std::unique_ptr<win32::Win32Form> m_form;
    std::unique_ptr<Win32Dialogs> m_dialogs;
    std::unique_ptr<Win32UserControlHost> m_host;
};

} // namespace forms::host

namespace forms::win32 {

// A host::MakeControlForm: a Win32ControlForm, at the scale of the monitor
// its stored place lies on.
std::unique_ptr<host::ControlForm> makeControlForm(const std::string& designPath,
    const host::ControlHost::Options& options, const std::function<void(host::ControlHost&)>& addKinds);

} // namespace forms::win32
