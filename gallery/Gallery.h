#pragma once

#include "backends/qt/host/UserControlHost.h"
#include "backends/qt/widgets/Form.h"
#include "gallery/GalleryButtonEvents.h"
#include "platform/design/DesignNode.h"
#include "styled_button/StylerButton.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace gallery {

// The showcase: a form of StylerButtons from a stored design, each button's
// events written to the form's "EventLog" label (when the design has one)
// and, in test mode, to standard output, a line each. A click on the button
// named "ToggleEnabled" switches every button that the design disables on
// and off, so that the disabled looks can be tried with the pointer too.
class Gallery {
public:
    static constexpr const char* ButtonKind = "StylerButton";

    Gallery(const forms::DesignNode& design, const QString& pictureFolder, bool logToStdout);

    forms::Form& form() { return *m_form; }
    void show();

private:
    void record(const QString& line);
    void toggleEnabled();

    bool m_logToStdout;
    // The form and the buttons' listeners outlive the host, which goes first.
    std::unique_ptr<forms::Form> m_form;
    std::vector<std::unique_ptr<GalleryButtonEvents>> m_events;
    forms::host::UserControlHost m_host;
    std::vector<styled_button::StylerButton*> m_switchable;
    forms::Label* m_log = nullptr;
    QStringList m_recent;
};

} // namespace gallery
