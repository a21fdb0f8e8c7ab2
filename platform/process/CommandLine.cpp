#include "platform/process/CommandLine.h"

#include <algorithm>

namespace process {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes outside A to Z pass unchanged, so the result does not depend on the locale.
char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

} // namespace

std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::string word;
        bool quoted = false;
        // An unclosed quote runs to the end of the line, blanks included; a bare "" still yields
        // an empty word.
        while (i < n && (quoted || !isBlank(line[i]))) {
            const char c = line[i];
            if (c == '\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    word.append(slashes / 2, '\\');
                    // Three backslashes and a quote give one backslash and a literal quote,
                    // consumed here so that it cannot toggle grouping.
                    if (slashes % 2 == 1) {
                        word += '"';
                        ++i;
                    }
                    // An even count leaves the quote to group, below.
                } else {
                    word.append(slashes, '\\');
                }
            } else if (c == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word += c;
                ++i;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string quoteWord(std::string_view word)
{
    std::string quoted = "\"";
    std::size_t slashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        quoted += c;
    }
    quoted.append(2 * slashes, '\\');
    quoted += '"';
    return quoted;
}

std::string joinCommandLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos)
            line += word;
        else
            line += quoteWord(word);
    }
    return line;
}

std::string programNameFromImage(std::string_view imageName)
{
    constexpr std::string_view suffix = ".exe";
    // The strict comparison keeps a bare ".exe" whole instead of returning an empty name.
    if (imageName.size() > suffix.size() &&
        equalsIgnoringCase(imageName.substr(imageName.size() - suffix.size()), suffix))
        imageName.remove_suffix(suffix.size());
    return std::string(imageName);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
        std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

} // namespace process
