#include "platform/text/TextWrap.h"

#include "platform/text/GlyphSource.h"
#include "platform/text/Lines.h"

#include <algorithm>
#include <utility>

namespace text {

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F ||
        c == 0x3000;
}

// Chinese and Japanese characters, each a word of its own.
bool isIdeographic(char16_t c)
{
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

// Characters that belong to the one before them: the second half of a
// surrogate pair, combining marks, joiners and variation selectors.
bool continuesCharacter(char16_t c)
{
    return (c >= 0xDC00 && c <= 0xDFFF) || (c >= 0x0300 && c <= 0x036F) || (c >= 0x20D0 && c <= 0x20FF) ||
        (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D || c == 0x3099 || c == 0x309A;
}

// Punctuation a line never starts with, and punctuation it never ends with.
constexpr std::u16string_view Closing =
    u"!),.:;?]}¢°’”‰′″℃、。〉》」』】〕〗〙〛゛゜ゝゞ・ーヽヾ！％），．：；？］｝｡｣､･ｰ゙゚";
constexpr std::u16string_view Opening = u"([{£¥‘“〈《「『【〔〖〘〚＄（［｛｢￡￥";

bool isIn(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }

// Whether a line may break between before and after.
bool breaksBetween(char16_t before, char16_t after)
{
    if (isBlank(after) || continuesCharacter(after))
        return false;
    if (isBlank(before))
        return true;
    if (!isIdeographic(before) && !isIdeographic(after))
        return false;
    return !isIn(Closing, after) && !isIn(Opening, before);
}

std::u16string_view withoutTrailingBlanks(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

class LineBreaker {
public:
    LineBreaker(const Font& font, double scale, std::int32_t width, std::u16string& out)
        : m_source(glyphSource())
        , m_font(font)
        , m_scale(scale)
        , m_width(width)
        , m_out(out)
    {
    }

    // Greedy: each piece between break opportunities joins the line while
    // the line still fits; a piece too wide for a line of its own is broken
    // between characters.
    void breakLine(std::u16string_view line)
    {
        std::size_t start = 0; // of the line being filled
        std::size_t end = 0; // of its last piece that fits
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t next = pieceEnd(line, at);
            if (fits(line.substr(start, next - start))) {
                end = next;
                at = next;
                continue;
            }
            if (end > start) {
                emit(line.substr(start, end - start));
                start = end;
                continue;
            }
            // The piece alone is too wide: as many characters as fit, at
            // least one.
            std::size_t cut = characterEnd(line, at);
            while (cut < next) {
                const std::size_t more = characterEnd(line, cut);
                if (!fits(line.substr(start, more - start)))
                    break;
                cut = more;
            }
            emit(line.substr(start, cut - start));
            start = end = at = cut;
        }
        if (start < line.size() || line.empty())
            emit(line.substr(start));
    }

private:
    static std::size_t pieceEnd(std::u16string_view line, std::size_t at)
    {
        std::size_t end = at + 1;
        while (end < line.size() && !breaksBetween(line[end - 1], line[end]))
            ++end;
        return end;
    }

    static std::size_t characterEnd(std::u16string_view line, std::size_t at)
    {
        std::size_t end = std::min(at + 1, line.size());
        while (end < line.size() && continuesCharacter(line[end]))
            ++end;
        return end;
    }

    bool fits(std::u16string_view text)
    {
        return m_source.textWidth(withoutTrailingBlanks(text), m_font, m_scale) <= m_width;
    }

    void emit(std::u16string_view line)
    {
        if (m_lines++ > 0)
            m_out.push_back(u'\n');
        m_out.append(line);
    }

    GlyphSource& m_source;
    const Font& m_font;
    double m_scale;
    std::int32_t m_width;
    std::u16string& m_out;
    std::size_t m_lines = 0;
};

} // namespace

std::u16string wrapText(std::u16string_view text, const Font& font, double scale, std::int32_t width)
{
    std::u16string out;
    out.reserve(text.size());
    if (width <= 0) {
        bool first = true;
        forEachLine(text, [&](std::u16string_view line) {
            if (!std::exchange(first, false))
                out.push_back(u'\n');
            out.append(line);
        });
        return out;
    }
    LineBreaker breaker(font, scale, width, out);
    forEachLine(text, [&](std::u16string_view line) { breaker.breakLine(line); });
    return out;
}

} // namespace text
