/*
 * Turns the bytes of a registry file into keys and values with line numbers. readRegFile reads a
 * bounded amount, decodeRegBytes makes UTF-8 of it, and parseRegText splits that into lines and
 * sorts each into key, value or error. Faults in reading or encoding are thrown, since no text
 * exists to go on with, whereas syntax faults are collected so that one pass reports them
 * together. normalizeKeyPath stands apart from parsing: keys keep their path as written, and a
 * caller normalises it when comparing.
 */
#include "cmd/RegFile.h"

#include "cmd/Utf8.h"
#include "platform/files/RegularFile.h"
#include "platform/process/CommandLine.h"

#include <algorithm>
#include <iterator>

namespace cmd {

namespace {

// Compared in full and case-sensitively, after blanks around the line are trimmed.
constexpr std::string_view Header = "Windows Registry Editor Version 5.00";

// Expects the bytes after the byte order mark. Surrogates must come in pairs and NUL is refused,
// so the result is valid UTF-8 without NUL, as the UTF-8 branch of decodeRegBytes also ensures.
std::string decodeUtf16Le(std::string_view bytes)
{
    if (bytes.size() % 2 != 0)
        throw std::invalid_argument("is cut off in the middle of a UTF-16 character (truncated file?)");
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](std::size_t i) {
        // The casts to unsigned char keep bytes of 0x80 and above from being sign-extended: 3D D8
        // gives 0xD83D.
        return char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        char32_t codePoint = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // At the end of the text low becomes 0, which the range test below refuses just like a
            // wrong second half.
            const char16_t low = i + 2 < bytes.size() ? unitAt(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                throw std::invalid_argument("holds a broken UTF-16 character at byte " + std::to_string(i));
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step of i then skips the second half, which would otherwise be
            // refused as a stray one.
            codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            throw std::invalid_argument("holds a broken UTF-16 character at byte " + std::to_string(i));
        } else if (unit == 0) {
            throw std::invalid_argument("holds a NUL character at byte " + std::to_string(i));
        }
        appendUtf8(out, codePoint);
    }
    return out;
}

int lineOfOffset(std::string_view text, std::size_t offset)
{
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Reads a quoted string at the start of text (which begins with '"'), undoing
// \\ and \". Sets rest to what follows the closing quote; nothing if the
// quote is not closed.
std::optional<std::string> readQuoted(std::string_view text, std::string_view& rest)
{
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash before any other character is kept as it is, so "C:\dir" and "C:\\dir" both
        // read as C:\dir. An escaped quote is consumed here and so cannot close the string.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
            out += text[++i];
        } else if (c == '"') {
            rest = text.substr(i + 1);
            return out;
        } else {
            out += c;
        }
    }
    // rest is left unset on this path, so callers must test the result before using it.
    return std::nullopt;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// dword:XXXXXXXX, hex:..., hex(N):... ; the caller has joined continued lines.
bool isValidTypedData(std::string_view data)
{
    if (data.starts_with("dword:")) {
        const std::string_view digits = data.substr(6);
        // Exactly eight digits are needed: dword:0000002a passes, dword:2a does not.
        return digits.size() == 8 && std::all_of(digits.begin(), digits.end(), isHexDigit);
    }
    std::string_view bytes;
    if (data.starts_with("hex:")) {
        bytes = data.substr(4);
    } else if (data.starts_with("hex(")) {
        const std::size_t close = data.find("):");
        // A closing bracket at index 4 means hex(): with no type between the brackets, which is
        // refused.
        if (close == std::string_view::npos || close == 4)
            return false;
        const std::string_view type = data.substr(4, close - 4);
        if (!std::all_of(type.begin(), type.end(), isHexDigit))
            return false;
        bytes = data.substr(close + 2);
    } else {
        return false;
    }
    std::string compact;
    std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(compact), [](char c) { return c != ' ' && c != '\t'; });
    // Data without bytes, such as a bare hex:, is a valid empty value.
    if (compact.empty())
        return true;
    std::size_t i = 0;
    // Each round takes two digits and then either the end or a comma. For 01,02 i goes 2, 3, 5 and
    // stops at the end; for 01, the comma leads to a round with no digits, so a trailing comma is
    // refused.
    while (true) {
        if (i + 2 > compact.size() || !isHexDigit(compact[i]) || !isHexDigit(compact[i + 1]))
            return false;
        i += 2;
        if (i == compact.size())
            return true;
        if (compact[i++] != ',')
            return false;
    }
}

// Blank lines are kept, so that index + 1 is the line number in messages. CR LF counts as one
// break, a lone CR or LF as one each, and a final break adds no empty line. The views point into
// text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::string decodeRegBytes(std::string_view bytes)
{
    if (bytes.empty())
        throw std::invalid_argument("is empty");
    if (bytes.starts_with("\xFF\xFE"))
        return decodeUtf16Le(bytes.substr(2));
    if (bytes.starts_with("\xFE\xFF"))
        throw std::invalid_argument("is UTF-16 big-endian text; save it as UTF-16LE or UTF-8");
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Must come before the UTF-8 check, because NUL is valid UTF-8: ASCII text stored as UTF-16
    // without a mark would pass that check and fail later with a less helpful message.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        throw std::invalid_argument("holds NUL bytes: it looks like UTF-16 text without its byte order mark");
    if (const auto bad = findInvalidUtf8(bytes))
        throw std::invalid_argument("is neither UTF-8 nor UTF-16LE text (invalid byte on line " +
            std::to_string(lineOfOffset(bytes, *bad)) + ")");
    return std::string(bytes);
}

// A wrong header ends the parse at once; after it, each faulty line is recorded and skipped. A
// value joins the last key that was accepted, even if a refused [key] line stands between them, so
// keys may be relied on only when errors is empty.
RegDocument parseRegText(std::string_view text)
{
    RegDocument document;
    const std::vector<std::string_view> lines = splitLines(text);
    auto error = [&](int line, std::string message) { document.errors.push_back({line, std::move(message)}); };

    std::size_t index = 0;
    while (index < lines.size() && trimmed(lines[index]).empty())
        ++index;
    if (index >= lines.size()) {
        error(int(lines.size()), "the header \"" + std::string(Header) + "\" is missing");
        return document;
    }
    const std::string_view header = trimmed(lines[index]);
    if (header != Header) {
        error(int(index) + 1,
            header == "REGEDIT4"
                ? "REGEDIT4 files are not supported; the header must be \"" + std::string(Header) + "\""
                : "the header \"" + std::string(Header) + "\" is missing");
        return document;
    }

    for (++index; index < lines.size(); ++index) {
        const int lineNumber = int(index) + 1;
        const std::string_view line = trimmed(lines[index]);
        if (line.empty() || line.starts_with(';'))
            continue;

        if (line.starts_with('[')) {
            // Since the line starts with '[' and ends with ']', it has at least two characters and
            // size() - 2 below cannot wrap around. A comment after the bracket makes the line end
            // differently, so it is refused.
            if (!line.ends_with(']')) {
                error(lineNumber, "the key name is not closed with ']'");
                continue;
            }
            RegKey key;
            key.line = lineNumber;
            std::string_view path = line.substr(1, line.size() - 2);
            if (path.starts_with('-')) {
                key.deleteKey = true;
                path.remove_prefix(1);
            }
            if (trimmed(path).empty()) {
                error(lineNumber, "the key name is empty");
                continue;
            }
            key.path = std::string(path);
            document.keys.push_back(std::move(key));
            continue;
        }

        if (!line.starts_with('"') && !line.starts_with('@')) {
            error(lineNumber, "expected a [key], a \"name\"=value line or a ; comment");
            continue;
        }
        if (document.keys.empty()) {
            error(lineNumber, "a value comes before any [key]");
            continue;
        }
        RegValue value;
        // Taken before continued lines are joined, so messages about a long value point at its
        // first line.
        value.line = lineNumber;
        std::string_view rest;
        if (line.starts_with('@')) {
            value.isDefault = true;
            rest = line.substr(1);
        } else {
            std::optional<std::string> name = readQuoted(line, rest);
            if (!name) {
                error(lineNumber, "the value name's closing quote is missing");
                continue;
            }
            value.name = std::move(*name);
        }
        rest = trimmed(rest);
        if (!rest.starts_with('=')) {
            error(lineNumber, "'=' is missing after the value name");
            continue;
        }
        rest = trimmed(rest.substr(1));
        // Only a bare minus deletes; a quoted "-" is an ordinary string and goes to the next
        // branch.
        if (rest == "-") {
            value.kind = RegValue::Kind::Delete;
        } else if (rest.starts_with('"')) {
            std::string_view after;
            std::optional<std::string> data = readQuoted(rest, after);
            if (!data) {
                error(lineNumber, "the string's closing quote is missing (is the file cut off?)");
                continue;
            }
            after = trimmed(after);
            if (!after.empty() && !after.starts_with(';')) {
                error(lineNumber, "unexpected text after the string");
                continue;
            }
            value.data = std::move(*data);
        } else {
            // Typed data may go on over several lines, each ending in '\'.
            std::string data(rest);
            while (!data.empty() && data.back() == '\\' && index + 1 < lines.size()) {
                data.pop_back();
                data += trimmed(lines[++index]);
            }
            if (!isValidTypedData(data)) {
                error(lineNumber, "the value is not a string, dword:, hex: or hex(type): data");
                continue;
            }
            value.kind = RegValue::Kind::Other;
            value.data = std::move(data);
        }
        document.keys.back().values.push_back(std::move(value));
    }
    return document;
}

RegDocument readRegFile(const std::filesystem::path& file)
{
    files::Prefix prefix;
    try {
        prefix = files::readRegularFile(file, MaxRegFileBytes);
    } catch (const files::ReadError& fault) {
        std::string reason = fault.what();
        // The caller may continue the sentence, as importFile does with "; nothing was imported".
        if (reason.ends_with('.'))
            reason.pop_back();
        throw RegFileError("cannot read the registry file: " + reason);
    }
    if (!prefix.whole) {
        throw RegFileError("the registry file \"" + file.string() + "\" holds more than " +
            files::sizeText(MaxRegFileBytes) + ", more than an exported registry file of this system ever does");
    }
    try {
        // The messages of decodeRegBytes start with a verb, such as "is empty", because the catch
        // below puts the file's name in front.
        return parseRegText(decodeRegBytes(prefix.bytes));
    } catch (const std::invalid_argument& fault) {
        throw RegFileError("the registry file \"" + file.string() + "\" " + fault.what());
    }
}

std::string normalizeKeyPath(std::string_view path)
{
    static constexpr std::pair<std::string_view, std::string_view> roots[] = {
        {"HKCU", "HKEY_CURRENT_USER"},
        {"HKLM", "HKEY_LOCAL_MACHINE"},
        {"HKCR", "HKEY_CLASSES_ROOT"},
        {"HKU", "HKEY_USERS"},
        {"HKCC", "HKEY_CURRENT_CONFIG"},
    };
    std::string out;
    std::size_t start = 0;
    bool first = true;
    // The <= lets a path ending in a backslash yield one last empty part, which is skipped; start
    // then passes size() and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        std::string_view part = trimmed(path.substr(start, end - start));
        start = end + 1;
        if (part.empty())
            continue;
        // An alias counts only as the first part that is not empty; a deeper key named HKCU keeps
        // its name.
        if (first) {
            for (const auto& [alias, full] : roots) {
                if (process::equalsIgnoringCase(part, alias))
                    part = full;
            }
            first = false;
        } else {
            out += '\\';
        }
        out += part;
    }
    return out;
}

} // namespace cmd
