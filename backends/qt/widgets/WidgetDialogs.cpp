/*
 * Converts between the UTF-8 strings of the dialog interface and Qt's QString, and leaves the
 * boxes themselves to InputBox and MessageBox.
 */
#include "backends/qt/widgets/WidgetDialogs.h"

#include "backends/qt/widgets/InputBox.h"
#include "backends/qt/widgets/MessageBox.h"

namespace forms {

std::optional<std::string> WidgetDialogs::inputBox(
    const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    const std::optional<QString> answer = InputBox::ask(
        QString::fromStdString(prompt), QString::fromStdString(title), QString::fromStdString(defaultText), m_parent);
    // No answer stays distinct from an empty one, which is returned as an empty string.
    if (!answer)
        return std::nullopt;
    return answer->toStdString();
}

void WidgetDialogs::messageBox(const std::string& text, const std::string& title)
{
    MessageBox::show(QString::fromStdString(text), QString::fromStdString(title), m_parent);
}

} // namespace forms
