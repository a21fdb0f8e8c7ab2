#pragma once

#include <QLabel>
#include <QWidget>

namespace forms {

// Shows every label of a stock dialog as plain text. Qt's labels guess rich
// text from a tag in a text's first line (Qt::AutoText) and then load the
// images and files the markup names; a text a program shows may come from
// outside (a file, a typed answer) and is shown as it stands. A message box's
// informative text keeps the guessing format whatever setTextFormat() said
// (Qt 6.4), so this runs after the texts are set: a label made later guesses.
inline void showLabelsAsPlainText(QWidget& dialog)
{
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

} // namespace forms
