/*
 * Turns the text of a stored design into a tree of DesignNode blocks. The read method checks the
 * encoding, cuts the text into lines and gives each its own LineParser, a cursor that throws a
 * DesignError with the line number at the first thing it cannot accept. The first word decides
 * what a line does: Begin opens a block, End closes the innermost one, and any other word is a key
 * whose value goes to the innermost block. A stack of pointers to the open blocks links the lines;
 * it must be empty when the text ends.
 */
#include "platform/design/DesignReader.h"

#include "platform/design/DesignError.h"
#include "platform/runtime/Utf8.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

namespace forms {

namespace {

bool isIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9'); }

bool isSpace(char c) { return c == ' ' || c == '\t'; }

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }

bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// How many bytes the UTF-8 sequence that begins with lead takes (the text is
// known to be well formed).
std::size_t sequenceLength(char lead)
{
    // The lead byte tells the length: 0x41 stands alone, 0xC3 begins two bytes, 0xE2 three and
    // 0xF0 four. Messages use this to avoid cutting a character in half.
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// Holds a reference and a view, not copies, so the design name and the text must outlive the
// parser. Methods that read a token skip blanks first and leave m_pos just behind it.
class LineParser {
public:
    LineParser(const std::string& design, int line, std::string_view text)
        : m_design(design)
        , m_line(line)
        , m_text(text)
    {
    }

    [[noreturn]] void fail(std::string problem, std::string key = {}) const
    {
        throw DesignError(m_design, m_line, std::move(key), std::move(problem));
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
            ++m_pos;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool at(char c) const { return !atEnd() && m_text[m_pos] == c; }

    std::string identifier(const std::string& what)
    {
        skipSpaces();
        const std::size_t begin = m_pos;
        if (atEnd() || !isIdentifierStart(m_text[m_pos]))
            fail("expected " + what + ", found " + rest());
        while (m_pos < m_text.size() && isIdentifierPart(m_text[m_pos]))
            ++m_pos;
        return std::string(m_text.substr(begin, m_pos - begin));
    }

    // An exhausted line is the one case that counts as no identifier; anything else must be one,
    // so "Begin Label 4x" fails rather than losing the name.
    std::optional<std::string> optionalIdentifier(const std::string& what)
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
            fail("unexpected " + rest() + " at the end of the line");
    }

    void expect(char c, const std::string& key)
    {
        skipSpaces();
        if (!at(c))
            fail(std::string("expected '") + c + "', found " + rest(), key);
        ++m_pos;
    }

    DesignValue value(const std::string& key)
    {
        skipSpaces();
        if (atEnd())
            fail("no value after '='", key);
        const std::size_t begin = m_pos;
        DesignValue v;
        v.line = m_line;
        if (at('"')) {
            v.kind = DesignValue::Kind::Text;
            v.text = quoted(key);
        } else {
            // A bare word runs to the next blank, so "12 px" yields 12 here and expectEnd then
            // refuses the rest.
            while (m_pos < m_text.size() && !isSpace(m_text[m_pos]))
                ++m_pos;
            scalar(m_text.substr(begin, m_pos - begin), key, v);
        }
        // Keeps the spelling of the source, quotes and escapes included, for DesignNode's messages
        // to show.
        v.written = std::string(m_text.substr(begin, m_pos - begin));
        expectEnd();
        return v;
    }

    // What follows, at most 40 characters of it, for a message.
    std::string rest() const
    {
        if (atEnd())
            return "the end of the line";
        std::size_t end = m_pos;
        for (int characters = 0; characters < 40 && end < m_text.size(); ++characters)
            end += sequenceLength(m_text[end]);
        return '"' + std::string(m_text.substr(m_pos, end - m_pos)) + '"';
    }

private:
    // The code unit of a \u escape whose "\u" has been read.
    char32_t codeUnit(const std::string& key)
    {
        const std::string_view hex = m_text.substr(m_pos, 4);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Near the end of the line substr gives fewer than four characters, and from_chars stops
        // at the first one that is not hexadecimal, so "12G4" ends early; both cases fail.
        if (hex.size() != 4 || error != std::errc() || end != hex.data() + 4)
            fail("\\u needs four hexadecimal digits", key);
        m_pos += 4;
        return value;
    }

    std::string quoted(const std::string& key)
    {
        std::string out;
        ++m_pos;
        while (true) {
            if (atEnd())
                fail("the quoted text has no closing '\"'", key);
            const char c = m_text[m_pos++];
            if (c == '"')
                return out;
            if (c != '\\') {
                // Copying byte by byte keeps longer UTF-8 sequences whole, as none of their bytes
                // can equal a quote or a backslash.
                out += c;
                continue;
            }
            if (atEnd())
                fail("the quoted text ends in a lone '\\'", key);
            const char e = m_text[m_pos++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t code = codeUnit(key);
                if (isHighSurrogate(code) && m_text.substr(m_pos, 2) == "\\u") {
                    // Remembered so that a second escape that is no low surrogate can be stepped
                    // back to and read on its own by the next turn of the loop.
                    const std::size_t second = m_pos;
                    m_pos += 2;
                    const char32_t low = codeUnit(key);
                    if (isLowSurrogate(low))
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        m_pos = second;
                }
                // A surrogate left without its partner is not a character, so it takes a separate
                // append.
                if (isHighSurrogate(code) || isLowSurrogate(code))
                    runtime::utf8::appendSurrogate(out, static_cast<char16_t>(code));
                else
                    runtime::utf8::append(out, code);
                break;
            }
            default: {
                // The escaped character begins at m_pos - 1 and may be longer than the one byte
                // read, so the message takes its full length.
                const std::string escaped(m_text.substr(m_pos - 1, sequenceLength(e)));
                fail("unknown escape '\\" + escaped + "' in the quoted text", key);
            }
            }
        }
    }

    // The whole of digits, in the C locale's form, as one number.
    template <typename Number, typename... Base> static bool parse(std::string_view digits, Number& value, Base... base)
    {
        // from_chars can stop early and still report success, so the end is compared as well;
        // otherwise "12a" would pass as 12.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base...);
        return error == std::errc() && end == digits.data() + digits.size();
    }

    void scalar(std::string_view word, const std::string& key, DesignValue& v)
    {
        if (sameIdentifier(word, "True") || sameIdentifier(word, "False")) {
            v.kind = DesignValue::Kind::Boolean;
            // The word is already known to be one of the two, so its length tells them apart: four
            // letters for True, five for False.
            v.boolean = word.size() == 4;
            return;
        }
        const std::string shown(word);
        if (word.size() >= 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
            const std::string_view digits = word.substr(2);
            unsigned long long value = 0;
            // The limit lets 0x7FFFFFFFFFFFFFFF through and refuses 0x8000000000000000, which a
            // signed 64-bit integer cannot hold. More than 16 digits are refused even when the
            // first are zeros.
            if (digits.empty() || digits.size() > 16 || !parse(digits, value, 16) ||
                value > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()))
                fail(shown + " is not a hexadecimal number that fits 63 bits", key);
            v.kind = DesignValue::Kind::Integer;
            v.integer = static_cast<std::int64_t>(value);
            v.fraction = static_cast<double>(value);
            return;
        }
        std::size_t i = 0;
        if (i < word.size() && (word[i] == '-' || word[i] == '+'))
            ++i;
        // from_chars takes no plus sign.
        const std::string_view unsigned_ = word[0] == '+' ? word.substr(1) : word;
        std::size_t digits = 0;
        std::size_t dots = 0;
        for (; i < word.size(); ++i) {
            if (word[i] >= '0' && word[i] <= '9')
                ++digits;
            else if (word[i] == '.')
                ++dots;
            else
                fail(shown + " is not a value: use a quoted text, a number, True or False", key);
        }
        // Digits are needed on both sides of a dot: "5.", ".5" and "-.5" are refused, as are
        // "1.2.3" and a lone "-", while "-0.5" passes.
        if (digits == 0 || dots > 1 || word.back() == '.' || word.find("-.") != word.npos ||
            word.find("+.") != word.npos || word.front() == '.')
            fail(shown + " is not a number", key);
        if (dots == 0) {
            long long value = 0;
            if (!parse(unsigned_, value))
                fail(shown + " does not fit 64 bits", key);
            v.kind = DesignValue::Kind::Integer;
            v.integer = value;
            // Filled for whole numbers too, since DesignNode::number reads this field for both
            // kinds.
            v.fraction = static_cast<double>(value);
        } else {
            v.kind = DesignValue::Kind::Fraction;
            if (!parse(unsigned_, v.fraction))
                fail(shown + " is not a number", key);
        }
    }

    const std::string& m_design;
    int m_line;
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

DesignNode DesignReader::read(std::string_view utf8, const std::string& designName)
{
    // Must come before any parsing, because sequenceLength trusts the lead bytes and would
    // otherwise step past the end of a broken sequence.
    if (!runtime::utf8::isValid(utf8))
        throw DesignError(designName, 1, {}, "the design is not UTF-8 text");
    // A byte-order mark is no part of the text.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);

    std::optional<DesignNode> root;
    // The pointers stay valid because a block gains a child just while it is innermost, when its
    // earlier children are closed and off the stack; a child vector that moves its elements thus
    // moves no open block.
    std::vector<DesignNode*> open;
    int lineNumber = 0;
    int lastLine = 1;
    // With <= an empty text, or one ending in a newline, still gives a last empty line; start then
    // becomes size + 1 and ends the loop.
    for (std::size_t start = 0; start <= utf8.size();) {
        std::size_t end = utf8.find('\n', start);
        if (end == utf8.npos)
            end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        LineParser parser(designName, lineNumber, line);
        parser.skipSpaces();
        if (parser.atEnd())
            continue;
        // Set after the test for blank lines, so an error found at the end of the text points to
        // the last line that holds something, a comment included.
        lastLine = lineNumber;
        // A comment takes a whole line; a '#' that follows a finished value is refused by
        // expectEnd.
        if (parser.at('#'))
            continue;
        const std::string word = parser.identifier("\"Begin\", \"End\" or a key");
        // Begin and End are tested before keys, in whatever case they are written, so neither can
        // be the name of a property.
        if (sameIdentifier(word, "Begin")) {
            std::string kind = parser.identifier("the kind of block after \"Begin\"");
            std::string name = parser.optionalIdentifier("a name").value_or(std::string());
            parser.expectEnd();
            // No open block while root is set means the first top-level block has already been
            // closed.
            if (open.empty() && root)
                parser.fail("a second top-level block; a design holds one");
            if (static_cast<int>(open.size()) >= MaxDepth)
                parser.fail("blocks nest deeper than " + std::to_string(MaxDepth));
            DesignNode node(designName, lineNumber, std::move(kind), std::move(name));
            if (open.empty()) {
                root.emplace(std::move(node));
                open.push_back(&*root);
            } else {
                open.push_back(&open.back()->addChild(std::move(node)));
            }
        } else if (sameIdentifier(word, "End")) {
            parser.expectEnd();
            if (open.empty())
                parser.fail("\"End\" without an open block");
            open.pop_back();
        } else {
            if (open.empty())
                parser.fail("key \"" + word + "\" outside any block");
            parser.expect('=', word);
            open.back()->addProperty(word, parser.value(word));
        }
    }
    if (!open.empty()) {
        const DesignNode* unclosed = open.back();
        throw DesignError(designName, lastLine, {},
            "the block \"Begin " + unclosed->kind() + ' ' + unclosed->name() + "\" of line " +
                std::to_string(unclosed->line()) + " has no \"End\"");
    }
    if (!root)
        throw DesignError(designName, lastLine, {}, "the design holds no \"Begin\" block");
    return std::move(*root);
}

} // namespace forms
