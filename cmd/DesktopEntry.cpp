/*
 * Writes and reads the text of a desktop entry, where the Exec line carries two layers of
 * escaping. On the way out execValue quotes the arguments first and then escapes the whole line as
 * a desktop value; parseExecValue undoes the layers in the opposite order. autostartEntryText
 * assembles a complete entry from these pieces. desktopEntryValue fetches one value back in its
 * raw form, so an Exec value still has to go through parseExecValue and a plain text value through
 * unescapeDesktopValue. The functions keep no state between calls.
 */
#include "cmd/DesktopEntry.h"

#include "cmd/Utf8.h"

namespace cmd {

namespace {

bool isExecSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Characters that an unquoted argument may not hold: they only make sense
// inside quotes.
bool needsQuotes(char c) { return c == '"' || c == '\'' || c == '\\' || c == '`' || c == '$'; }

// Expands the field codes of one unquoted argument; nothing if one is invalid.
// Files, URLs, the icon, the name and the entry's location expand to nothing
// here, so an argument that is only such a code disappears.
std::optional<std::string> expandFieldCodes(const std::string& argument, bool& dropArgument)
{
    // Quoted arguments come through here too, once their quotes are gone, which is why
    // quoteExecArgument doubles each percent sign. "%%f" gives the literal text "%f", while a lone
    // percent sign at the end is an error.
    std::string out;
    dropArgument = false;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%') {
            out += argument[i];
            continue;
        }
        if (i + 1 >= argument.size())
            return std::nullopt;
        const char code = argument[++i];
        if (code == '%') {
            out += '%';
        } else if (std::string_view("fFuUickdDnNvm").find(code) != std::string_view::npos) {
            if (argument.size() != 2)
                return std::nullopt; // such codes stand alone as an argument
            // A flag rather than an empty result, because an argument written as "" is empty too
            // but must stay in the list.
            dropArgument = true;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

std::string escapeDesktopValue(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // desktopEntryValue strips the spaces after the equals sign, so a leading space has to be
        // written as \s to survive; later spaces need no escape.
        case ' ': out += i == 0 ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescapeDesktopValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i >= value.size())
            return std::nullopt;
        switch (value[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 's': out += ' '; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// The result is not yet in the form the file holds: execValue still escapes it as a desktop value.
// The argument a$b becomes "a\$b" here and "a\\$b" in the entry.
std::string quoteExecArgument(std::string_view argument)
{
    std::string out = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        else if (c == '%')
            out += '%';
        out += c;
    }
    out += '"';
    return out;
}

std::string execValue(const std::vector<std::string>& argv)
{
    std::string line;
    for (const std::string& argument : argv) {
        // A quoted argument has at least its two quotes, so an empty line means that no argument
        // has been added yet, even when the first one is empty.
        if (!line.empty())
            line += ' ';
        line += quoteExecArgument(argument);
    }
    return escapeDesktopValue(line);
}

std::optional<std::vector<std::string>> parseExecValue(std::string_view value)
{
    const std::optional<std::string> line = unescapeDesktopValue(value);
    if (!line)
        return std::nullopt;
    std::vector<std::string> argv;
    std::size_t i = 0;
    const std::size_t n = line->size();
    while (true) {
        while (i < n && isExecSeparator((*line)[i]))
            ++i;
        if (i >= n)
            break;
        std::string argument;
        if ((*line)[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = (*line)[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= n)
                        return std::nullopt;
                    const char escaped = (*line)[i++];
                    if (escaped != '"' && escaped != '`' && escaped != '$' && escaped != '\\')
                        return std::nullopt;
                    argument += escaped;
                } else {
                    argument += c;
                }
            }
            // A quoted argument is quoted as a whole.
            if (!closed || (i < n && !isExecSeparator((*line)[i])))
                return std::nullopt;
        } else {
            while (i < n && !isExecSeparator((*line)[i])) {
                if (needsQuotes((*line)[i]))
                    return std::nullopt;
                argument += (*line)[i++];
            }
        }
        bool drop = false;
        std::optional<std::string> expanded = expandFieldCodes(argument, drop);
        if (!expanded)
            return std::nullopt;
        if (!drop)
            argv.push_back(std::move(*expanded));
    }
    // Reached by an empty value and also by one whose arguments were all dropped, such as a lone
    // %U: no program is left to start.
    if (argv.empty())
        return std::nullopt;
    return argv;
}

bool isDesktopText(std::string_view text)
{
    if (findInvalidUtf8(text))
        return false;
    for (const char c : text) {
        // Where char is signed, the bytes of multi-byte UTF-8 characters are negative and would
        // pass for control characters without this cast. Newline, tab and carriage return are let
        // through because escapeDesktopValue has escapes for them.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t' && c != '\r') || byte == 0x7F)
            return false;
    }
    return true;
}

std::string autostartEntryText(
    std::string_view name, const std::vector<std::string>& argv, const std::filesystem::path& workingDir)
{
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n";
    // Escaping turns a newline in the name into \n on the same line, so the name cannot begin a
    // key or group of its own.
    text += "Name=" + escapeDesktopValue(name) + "\n";
    text += "Exec=" + execValue(argv) + "\n";
    text += "Path=" + escapeDesktopValue(workingDir.string()) + "\n";
    text += "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n";
    return text;
}

std::optional<std::string> desktopEntryValue(std::string_view entryText, std::string_view key)
{
    bool inMainGroup = false;
    std::size_t start = 0;
    while (start < entryText.size()) {
        std::size_t end = entryText.find('\n', start);
        if (end == std::string_view::npos)
            end = entryText.size();
        const std::string_view line = entryText.substr(start, end - start);
        start = end + 1;
        if (line.starts_with('[')) {
            // The header of another group switches the flag off again, so a Name in a later group
            // is not taken for the entry's own.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.starts_with('#'))
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view name = line.substr(0, equals);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        // The whole key is compared, so Name does not match Name[de]; the first match in the group
        // wins.
        if (name != key)
            continue;
        std::string_view value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        return std::string(value);
    }
    return std::nullopt;
}

} // namespace cmd
