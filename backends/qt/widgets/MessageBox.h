#pragma once

#include <QString>

class QWidget;

namespace forms {

// The message box: modal, with a text and a title. Only the style the
// programs use is offered: an OK button alone and no icon.
class MessageBox {
public:
    // Returns once the user has closed the box (OK, Return, Escape or the
    // window's close button).
    static void show(const QString& text, const QString& title, QWidget* parent = nullptr);
};

} // namespace forms
