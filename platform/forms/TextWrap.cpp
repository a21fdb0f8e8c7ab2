#include "platform/forms/TextWrap.h"

#include <QTextLayout>
#include <QTextOption>

namespace forms {

QString wrapText(const QString& text, const QFont& font, int width)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (width <= 0)
        return unified;

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList out;
    for (const QString& line : unified.split(QLatin1Char('\n'))) {
        QTextLayout layout(line, font);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        while (true) {
            QTextLine piece = layout.createLine();
            if (!piece.isValid())
                break;
            piece.setLineWidth(width);
            out.append(line.mid(piece.textStart(), piece.textLength()));
            any = true;
        }
        layout.endLayout();
        if (!any)
            out.append(QString());
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace forms
