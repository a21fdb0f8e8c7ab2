#pragma once

#include <optional>
#include <string>

namespace forms {

// The program's modal boxes, as a backend shows them. Texts are UTF-8 and
// shown as they stand: plain text, never markup. Before a box opens, what the
// running handler changed is shown (Runtime::runDeferredSteps).
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The input box: a prompt, a title, an edit field that starts with the
    // default text, and OK and Cancel. The text of the field if the user
    // confirms (OK or Return), nothing if the user cancels (Cancel, Escape or
    // closing the box), so that a caller can tell a cancelled box from an
    // emptied field. The text is returned as it stands: not trimmed, not
    // checked.
    virtual std::optional<std::string> inputBox(
        const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
    // The message box, with an OK button alone and no icon; returns once the
    // user has closed it.
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
};

} // namespace forms
