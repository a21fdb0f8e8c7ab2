#include "platform/design/DesignText.h"

namespace forms {

namespace {

QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A whole pair is written as it stands. Half of one cannot be written
        // as UTF-8 at all, so it goes out as an escape and reads back the same.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default:
            // Other control characters would break the line or vanish in an editor.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString written(const DesignValue& value)
{
    switch (value.kind) {
    case DesignValue::Kind::Text: return quoted(value.text);
    case DesignValue::Kind::Boolean: return value.boolean ? QStringLiteral("True") : QStringLiteral("False");
    case DesignValue::Kind::Integer:
    case DesignValue::Kind::Fraction: return value.written;
    }
    return value.written;
}

} // namespace

DesignValue textValue(const QString& text)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Text;
    v.text = text;
    v.written = quoted(text);
    return v;
}

DesignValue integerValue(std::int64_t value, bool hex)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Integer;
    v.integer = value;
    v.fraction = static_cast<double>(value);
    v.written = hex && value >= 0 ? QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(8, u'0')
                                  : QString::number(value);
    return v;
}

DesignValue fractionValue(double value)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Fraction;
    v.fraction = value;
    // The shortest plain decimal that reads back to the same double; the
    // reader knows no exponents, and takes a number with a dot as a fraction.
    QString text;
    for (int decimals = 1; decimals <= 17; ++decimals) {
        text = QString::number(value, 'f', decimals);
        if (text.toDouble() == value)
            break;
    }
    v.written = text;
    return v;
}

DesignValue booleanValue(bool value)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Boolean;
    v.boolean = value;
    v.written = value ? QStringLiteral("True") : QStringLiteral("False");
    return v;
}

QString designText(const DesignNode& block, int depth)
{
    const QString indent(4 * depth, u' ');
    QString out = indent + QStringLiteral("Begin ") + block.kind();
    if (block.name() != block.kind())
        out += u' ' + block.name();
    out += u'\n';
    for (const DesignNode::Property& p : block.properties())
        out += indent + QStringLiteral("    ") + p.key + QStringLiteral(" = ") + written(p.value) + u'\n';
    for (const DesignNode& child : block.children())
        out += designText(child, depth + 1);
    out += indent + QStringLiteral("End\n");
    return out;
}

} // namespace forms
