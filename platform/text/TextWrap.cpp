#include "platform/text/TextWrap.h"

#include "platform/text/Lines.h"

#include <QTextLayout>
#include <QTextOption>

namespace forms {

QString wrapText(const QString& source, const QFont& font, int width)
{
    QStringList lines;
    text::forEachLine(
        std::u16string_view(reinterpret_cast<const char16_t*>(source.utf16()), static_cast<std::size_t>(source.size())),
        [&](std::u16string_view line) {
            lines.append(QString(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(line.size())));
        });
    if (width <= 0)
        return lines.join(QLatin1Char('\n'));

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList out;
    for (const QString& line : lines) {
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
