#include "platform/design/DesignReader.h"

#include "platform/design/DesignError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace forms {

namespace {

bool isIdentifierStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

bool isIdentifierPart(QChar c) { return isIdentifierStart(c) || (c >= u'0' && c <= u'9'); }

bool isSpace(QChar c) { return c == u' ' || c == u'\t'; }

class LineParser {
public:
    LineParser(const QString& design, int line, QStringView text)
        : m_design(design)
        , m_line(line)
        , m_text(text)
    {
    }

    [[noreturn]] void fail(const QString& problem, const QString& key = QString()) const
    {
        throw DesignError(m_design, m_line, key, problem);
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
            ++m_pos;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

    QString identifier(const QString& what)
    {
        skipSpaces();
        const qsizetype begin = m_pos;
        if (atEnd() || !isIdentifierStart(m_text[m_pos]))
            fail(QStringLiteral("expected %1, found %2").arg(what, rest()));
        while (m_pos < m_text.size() && isIdentifierPart(m_text[m_pos]))
            ++m_pos;
        return m_text.mid(begin, m_pos - begin).toString();
    }

    std::optional<QString> optionalIdentifier(const QString& what)
    {
        skipSpaces();
        if (atEnd())
            return std::nullopt;
        return identifier(what);
    }

    void expectEnd()
    {
        skipSpaces();
        if (!atEnd())
            fail(QStringLiteral("unexpected %1 at the end of the line").arg(rest()));
    }

    void expect(QChar c, const QString& key)
    {
        skipSpaces();
        if (atEnd() || m_text[m_pos] != c)
            fail(QStringLiteral("expected '%1', found %2").arg(c).arg(rest()), key);
        ++m_pos;
    }

    DesignValue value(const QString& key)
    {
        skipSpaces();
        if (atEnd())
            fail(QStringLiteral("no value after '='"), key);
        const qsizetype begin = m_pos;
        DesignValue v;
        v.line = m_line;
        if (m_text[m_pos] == u'"') {
            v.kind = DesignValue::Kind::Text;
            v.text = quoted(key);
        } else {
            while (m_pos < m_text.size() && !isSpace(m_text[m_pos]))
                ++m_pos;
            scalar(m_text.mid(begin, m_pos - begin), key, v);
        }
        v.written = m_text.mid(begin, m_pos - begin).toString();
        expectEnd();
        return v;
    }

    QString rest() const
    {
        if (atEnd())
            return QStringLiteral("the end of the line");
        return QStringLiteral("\"%1\"").arg(m_text.mid(m_pos, 40));
    }

private:
    QString quoted(const QString& key)
    {
        QString out;
        ++m_pos;
        while (true) {
            if (atEnd())
                fail(QStringLiteral("the quoted text has no closing '\"'"), key);
            const QChar c = m_text[m_pos++];
            if (c == u'"')
                return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (atEnd())
                fail(QStringLiteral("the quoted text ends in a lone '\\'"), key);
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
            case u'"': out += u'"'; break;
            case u'\\': out += u'\\'; break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'u': {
                bool ok = false;
                const QStringView hex = m_text.mid(m_pos, 4);
                const uint code = hex.size() == 4 ? hex.toUInt(&ok, 16) : 0;
                if (!ok || hex.startsWith(u'+') || hex.startsWith(u'-'))
                    fail(QStringLiteral("\\u needs four hexadecimal digits"), key);
                out += QChar(static_cast<char16_t>(code));
                m_pos += 4;
                break;
            }
            default: fail(QStringLiteral("unknown escape '\\%1' in the quoted text").arg(e), key);
            }
        }
    }

    void scalar(QStringView word, const QString& key, DesignValue& v)
    {
        if (word.compare(u"True", Qt::CaseInsensitive) == 0 || word.compare(u"False", Qt::CaseInsensitive) == 0) {
            v.kind = DesignValue::Kind::Boolean;
            v.boolean = word.size() == 4;
            return;
        }
        bool ok = false;
        if (word.startsWith(u"0x", Qt::CaseInsensitive)) {
            const QStringView digits = word.mid(2);
            const qulonglong value = digits.size() <= 16 && !digits.startsWith(u'+') && !digits.startsWith(u'-')
                ? digits.toULongLong(&ok, 16)
                : 0;
            if (!ok || value > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
                fail(QStringLiteral("%1 is not a hexadecimal number that fits 63 bits").arg(word), key);
            v.kind = DesignValue::Kind::Integer;
            v.integer = static_cast<std::int64_t>(value);
            v.fraction = static_cast<double>(value);
            return;
        }
        qsizetype i = 0;
        if (i < word.size() && (word[i] == u'-' || word[i] == u'+'))
            ++i;
        qsizetype digits = 0;
        qsizetype dots = 0;
        for (; i < word.size(); ++i) {
            if (word[i] >= u'0' && word[i] <= u'9')
                ++digits;
            else if (word[i] == u'.')
                ++dots;
            else
                fail(QStringLiteral("%1 is not a value: use a quoted text, a number, True or False").arg(word), key);
        }
        if (digits == 0 || dots > 1 || word.endsWith(u'.') || word.contains(u"-.") || word.contains(u"+.") ||
            word.startsWith(u'.'))
            fail(QStringLiteral("%1 is not a number").arg(word), key);
        if (dots == 0) {
            const qlonglong value = word.toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("%1 does not fit 64 bits").arg(word), key);
            v.kind = DesignValue::Kind::Integer;
            v.integer = value;
            v.fraction = static_cast<double>(value);
        } else {
            v.kind = DesignValue::Kind::Fraction;
            v.fraction = word.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("%1 is not a number").arg(word), key);
        }
    }

    const QString& m_design;
    int m_line;
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

DesignNode DesignReader::read(const QByteArray& utf8, const QString& designName)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        throw DesignError(designName, 1, QString(), QStringLiteral("the design is not UTF-8 text"));

    std::optional<DesignNode> root;
    std::vector<DesignNode*> open;
    int lineNumber = 0;
    int lastLine = 1;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        LineParser parser(designName, lineNumber, line);
        parser.skipSpaces();
        if (parser.atEnd())
            continue;
        lastLine = lineNumber;
        if (line.trimmed().startsWith(u'#'))
            continue;
        const QString word = parser.identifier(QStringLiteral("\"Begin\", \"End\" or a key"));
        if (word.compare(u"Begin", Qt::CaseInsensitive) == 0) {
            const QString kind = parser.identifier(QStringLiteral("the kind of block after \"Begin\""));
            const QString name = parser.optionalIdentifier(QStringLiteral("a name")).value_or(QString());
            parser.expectEnd();
            if (open.empty() && root)
                parser.fail(QStringLiteral("a second top-level block; a design holds one"));
            if (static_cast<int>(open.size()) >= MaxDepth)
                parser.fail(QStringLiteral("blocks nest deeper than %1").arg(MaxDepth));
            DesignNode node(designName, lineNumber, kind, name);
            if (open.empty()) {
                root.emplace(std::move(node));
                open.push_back(&*root);
            } else {
                open.push_back(&open.back()->addChild(std::move(node)));
            }
        } else if (word.compare(u"End", Qt::CaseInsensitive) == 0) {
            parser.expectEnd();
            if (open.empty())
                parser.fail(QStringLiteral("\"End\" without an open block"));
            open.pop_back();
        } else {
            if (open.empty())
                parser.fail(QStringLiteral("key \"%1\" outside any block").arg(word));
            parser.expect(u'=', word);
            open.back()->addProperty(word, parser.value(word));
        }
    }
    if (!open.empty()) {
        const DesignNode* unclosed = open.back();
        throw DesignError(designName, lastLine, QString(),
            QStringLiteral("the block \"Begin %1 %2\" of line %3 has no \"End\"")
                .arg(unclosed->kind(), unclosed->name())
                .arg(unclosed->line()));
    }
    if (!root)
        throw DesignError(designName, lastLine, QString(), QStringLiteral("the design holds no \"Begin\" block"));
    return std::move(*root);
}

DesignNode DesignReader::readFile(const QString& path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw DesignError(name, 0, QString(), QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    return read(file.readAll(), name);
}

} // namespace forms
