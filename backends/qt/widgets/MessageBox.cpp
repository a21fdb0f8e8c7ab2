/*
 * Builds a modal Qt message box and blocks in exec() until the user dismisses it.
 */
#include "backends/qt/widgets/MessageBox.h"

#include "platform/forms/Runtime.h"

#include <QMessageBox>
#include <QPushButton>

namespace forms {

void MessageBox::show(const QString& text, const QString& title, QWidget* parent)
{
    Runtime::runDeferredSteps();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    // Qt's default format guesses rich text, so markup in the text would otherwise be interpreted
    // instead of shown.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace forms
