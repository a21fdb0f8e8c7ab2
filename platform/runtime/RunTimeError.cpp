/*
 * Names the run-time errors and assembles their texts: message puts the number and description
 * before details, which joins the cause and the context lines in the order they were added.
 * quotedForMessage stands apart from the class and makes arbitrary text printable for use inside a
 * cause.
 */
#include "platform/runtime/RunTimeError.h"

#include "platform/runtime/Utf8.h"

namespace runtime {

namespace {

struct Description {
    RunTimeError::Number number;
    const char* english;
    const char* chinese;
};

// A Number without a row here is described as plain "Error".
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

// Counted in code points, not bytes, so a cut never splits a UTF-8 sequence.
constexpr std::size_t MaxQuotedLength = 80;

} // namespace

// what() keeps returning the cause alone; context added later shows only in details() and
// message().
RunTimeError::RunTimeError(Number number, const std::string& cause)
    : std::runtime_error(cause)
    , m_number(number)
    , m_cause(cause)
{
}

std::string RunTimeError::description() const
{
    for (const Description& d : Descriptions) {
        if (d.number == m_number)
            return std::string(d.english) + " (" + d.chinese + ")";
    }
    return "Error";
}

std::string RunTimeError::details() const
{
    std::string text = m_cause;
    for (const std::string& line : m_context)
        text += "\n" + line;
    return text;
}

std::string RunTimeError::message() const
{
    return "Run-time error " + std::to_string(m_number) + ": " + description() + "\n\n" + details();
}

std::string quotedForMessage(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    // Ill-formed bytes become U+FFFD here, so the quoted result is valid UTF-8 whatever came in.
    const std::u32string characters = utf8::decode(text);
    std::string out = "\"";
    for (std::size_t i = 0; i < characters.size() && i < MaxQuotedLength; ++i) {
        const char32_t c = characters[i];
        if (c == U'\r')
            out += "\\r";
        else if (c == U'\n')
            out += "\\n";
        else if (c == U'\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F)
            out += std::string("\\x") + Hex[c >> 4] + Hex[c & 0xF];
        else
            utf8::append(out, c);
    }
    out += '"';
    if (characters.size() > MaxQuotedLength)
        out += " (" + std::to_string(characters.size()) + " characters, cut)";
    return out;
}

} // namespace runtime
