/*
 * Turns an error number and its cause into the text a user reads. description() looks the number
 * up in a fixed bilingual table, and message() joins that with the cause and the context lines
 * gathered so far. quotedForMessage() is independent of the class and makes arbitrary text fit to
 * quote in such a message.
 */
#include "platform/forms/RunTimeError.h"

namespace forms {

namespace {

struct Description {
    RunTimeError::Number number;
    const char* english;
    const char* chinese;
};

constexpr Description Descriptions[] = {
    {RunTimeError::OutOfMemory, "Out of memory", "内存不足"},
    {RunTimeError::TypeMismatch, "Type mismatch", "类型不匹配"},
    {RunTimeError::InternalError, "Internal error", "内部错误"},
    {RunTimeError::FileNotFound, "File not found", "找不到文件"},
    {RunTimeError::DeviceIoError, "Device I/O error", "设备 I/O 错误"},
    {RunTimeError::DiskFull, "Disk full", "磁盘已满"},
    {RunTimeError::PermissionDenied, "Permission denied", "没有权限"},
    {RunTimeError::PathFileAccessError, "Path/File access error", "路径/文件访问错误"},
};

constexpr qsizetype MaxQuotedLength = 80;

} // namespace

// The cause is kept twice: as UTF-8 for what(), and as a QString for message().
RunTimeError::RunTimeError(Number number, const QString& cause)
    : std::runtime_error(cause.toStdString())
    , m_number(number)
    , m_cause(cause)
{
}

QString RunTimeError::description() const
{
    for (const Description& d : Descriptions) {
        if (d.number == m_number)
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(d.english), QString::fromUtf8(d.chinese));
    }
    // Reached only by a number that has no row in the table, so a new enumerator needs a row too.
    return QStringLiteral("Error");
}

QString RunTimeError::message() const
{
    // FileNotFound gives "Run-time error 53: File not found (找不到文件)", an empty line, the cause,
    // then the context in the order it was added.
    QStringList lines{QStringLiteral("Run-time error %1: %2").arg(m_number).arg(description()), QString(), m_cause};
    lines += m_context;
    return lines.join(QLatin1Char('\n'));
}

QString quotedForMessage(QStringView text)
{
    QString out = QStringLiteral("\"");
    // The limit counts UTF-16 units before escaping, so the output can be longer than 80. A text
    // of 200 shows its first 80 and ends with "(200 characters, cut)".
    const QStringView shown = text.left(MaxQuotedLength);
    for (QChar c : shown) {
        if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += QLatin1Char('"');
    if (text.size() > MaxQuotedLength)
        out += QStringLiteral(" (%1 characters, cut)").arg(text.size());
    return out;
}

} // namespace forms
