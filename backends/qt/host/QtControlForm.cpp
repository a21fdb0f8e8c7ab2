/*
 * Builds one form from a design that mixes ordinary and user-drawn controls and hands it out as a
 * ControlForm. The host learns its kinds, the form is built from the design without them, and the
 * host then puts its controls on that form; the dialogs come last, since they need the form.
 * controlFormMaker wraps these steps in a function that reads the design file on each call.
 */
#include "backends/qt/host/QtControlForm.h"

#include "backends/qt/forms/DesignFile.h"
#include "backends/qt/widgets/PictureBox.h"

#include <QString>

#include <stdexcept>

namespace forms::host {

QtControlForm::QtControlForm(const DesignNode& design, const ControlHost::Options& options,
    const std::function<void(ControlHost&)>& addKinds, double scale)
{
    UserControlHost::Options hostOptions;
    hostOptions.pictureFolder = options.pictureFolder;
    hostOptions.userMode = options.userMode;
    m_host = std::make_unique<UserControlHost>(std::move(hostOptions));
    // Kinds must be registered before formDesign, which leaves out the blocks of the kinds the
    // host knows; load then gets the whole design to find them in.
    if (addKinds)
        addKinds(m_host->core());
    m_form = std::make_unique<Form>(m_host->formDesign(design), scale);
    m_host->load(*m_form, design);
    m_dialogs = std::make_unique<WidgetDialogs>(m_form.get());
}

QtControlForm::~QtControlForm() = default;

void QtControlForm::setPictureClickHandler(std::string_view pictureBox, std::function<void()> handler)
{
    m_form->pictureBox(pictureBox).setClickHandler(std::move(handler));
}

void QtControlForm::show()
{
    m_form->show();
    m_form->activateWindow();
}

QWidget& QtControlForm::window(const HostedControl& control)
{
    QWidget* window = UserControlHost::window(control);
    if (!window)
        throw std::logic_error("the control's window is gone with its form");
    return *window;
}

} // namespace forms::host

namespace forms::qt {

host::MakeControlForm controlFormMaker(double scale)
{
    // scale is captured by value because the function outlives this call.
    return [scale](const std::string& designPath, const host::ControlHost::Options& options,
               const std::function<void(host::ControlHost&)>& addKinds) -> std::unique_ptr<host::ControlForm> {
        return std::make_unique<host::QtControlForm>(
            readDesignFile(QString::fromStdString(designPath)), options, addKinds, scale);
    };
}

} // namespace forms::qt
