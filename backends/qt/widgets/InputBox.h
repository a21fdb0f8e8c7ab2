#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace forms {

// The input box: a modal dialog with a prompt, a title, an edit field that
// starts with the default text, and OK and Cancel. While it is open no other
// window of the program takes input.
class InputBox {
public:
    // The text of the edit field if the user confirms (OK or Return), nothing
    // if the user cancels (Cancel, Escape or closing the dialog), so that a
    // caller can tell a cancelled box from an emptied field. The text is
    // returned as it stands: not trimmed, not checked.
    static std::optional<QString> ask(
        const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent = nullptr);
};

} // namespace forms
