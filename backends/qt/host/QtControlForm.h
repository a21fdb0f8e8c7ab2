#pragma once

#include "backends/qt/host/UserControlHost.h"
#include "backends/qt/widgets/Form.h"
#include "backends/qt/widgets/WidgetDialogs.h"
#include "platform/host/ControlForm.h"

#include <QWidget>

#include <memory>

namespace forms::host {

// A form of windowed controls on Qt's widgets (forms::Form), the host of its
// user-drawn controls (UserControlHost) and the boxes modal over it
// (WidgetDialogs): the host made first, since the form is built from what its
// design leaves once the host's kinds are taken out, and gone first, as it
// must be before its form.
class QtControlForm final : public ControlForm {
public:
    // scale: device pixels per 96 dpi pixel; 0 takes the screen's at the
    // form's stored position. Raises DesignError for a design that does not fit.
    QtControlForm(const DesignNode& design, const ControlHost::Options& options,
        const std::function<void(ControlHost&)>& addKinds, double scale = 0);
    ~QtControlForm() override;

    FormBody& body() override { return *m_form; }
    ControlHost& host() override { return m_host->core(); }
    Dialogs& dialogs() override { return *m_dialogs; }
    void setPictureClickHandler(std::string_view pictureBox, std::function<void()> handler) override;
    void show() override;

    Form& form() { return *m_form; }
    // The control's window; std::logic_error once the form has destroyed it.
    QWidget& window(const HostedControl& control);

private:
    std::unique_ptr<Form> m_form;
    // Declared after the form, so destroyed before it.
    std::unique_ptr<UserControlHost> m_host;
    std::unique_ptr<WidgetDialogs> m_dialogs;
};

} // namespace forms::host

namespace forms::qt {

// The program's forms of windowed controls on Qt, reading designs as files or
// Qt resources (readDesignFile), at scale (as QtControlForm takes it).
host::MakeControlForm controlFormMaker(double scale = 0);

} // namespace forms::qt
