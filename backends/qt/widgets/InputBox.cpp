/*
 * Builds a modal text dialog on the stack, runs it to its end and returns the field's text, or
 * nothing if it was not accepted.
 */
#include "backends/qt/widgets/InputBox.h"

#include "backends/qt/widgets/PlainLabels.h"
#include "platform/forms/Runtime.h"

#include <QInputDialog>

namespace forms {

std::optional<QString> InputBox::ask(
    const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent)
{
    Runtime::runDeferredSteps();
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    showLabelsAsPlainText(dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    // exec runs an event loop of its own, so timers and repaints continue while this call waits.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace forms
