#include "backends/win32/host/form/Win32ControlForm.h"

#include "backends/win32/dialogs/Win32Dialogs.h"
#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/host/Win32UserControlHost.h"
#include "backends/win32/widgets/Win32Form.h"
#include "platform/forms/Runtime.h"

namespace forms::host {

Win32ControlForm::Win32ControlForm(const std::string& designPath, const ControlHost::Options& options,
    const std::function<void(ControlHost&)>& addKinds)
{
    // start() hands back the window system the program started with.
    const DesignNode design = win32::start(Runtime::programName()).readDesign(designPath);
    m_host = std::make_unique<Win32UserControlHost>(options);
    if (addKinds)
        addKinds(m_host->core());
    m_form = std::make_unique<win32::Win32Form>(m_host->formDesign(design));
    m_host->load(m_form->controlWindows(), design);
    m_dialogs = std::make_unique<Win32Dialogs>(m_form->window());
}

Win32ControlForm::~Win32ControlForm() = default;

FormBody& Win32ControlForm::body() { return *m_form; }

ControlHost& Win32ControlForm::host() { return m_host->core(); }

Dialogs& Win32ControlForm::dialogs() { return *m_dialogs; }

void Win32ControlForm::setPictureClickHandler(std::string_view pictureBox, std::function<void()> handler)
{
    m_form->pictureBox(pictureBox).setClickHandler(std::move(handler));
}

void Win32ControlForm::show() { m_form->show(); }

HWND Win32ControlForm::window(const HostedControl& control) { return Win32UserControlHost::window(control); }

} // namespace forms::host

namespace forms::win32 {

std::unique_ptr<host::ControlForm> makeControlForm(const std::string& designPath,
    const host::ControlHost::Options& options, const std::function<void(host::ControlHost&)>& addKinds)
{
    return std::make_unique<host::Win32ControlForm>(designPath, options, addKinds);
}

} // namespace forms::win32
