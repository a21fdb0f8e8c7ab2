/*
 * Converts between UTF-8, code points and UTF-16. The function first accepts one well-formed
 * sequence or nothing: isValid stops at a refusal, while decode and toUtf16 emit U+FFFD, skip one
 * byte and go on. The two UTF-16 functions also carry unpaired surrogates as three-byte sequences,
 * which isValid refuses, so any UTF-16 text survives the trip to bytes and back.
 */
#include "platform/runtime/Utf8.h"

#include <optional>

namespace runtime::utf8 {

namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// The well-formed sequence at the start of bytes, if there is one.
std::optional<Decoded> first(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Needs at least one byte; the callers loop only while text is left.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return Decoded{lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs this length. It exposes overlong forms: E0 80 80 decodes
    // to 0, below 0x800, and is refused.
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: E4 B8 AD goes from 4 through 0x138 to 0x4E2D.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // The upper bound is still needed after the lead byte test, since F4 can begin values up to
    // 0x13FFFF.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return Decoded{codePoint, length};
}

} // namespace

bool isValid(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::optional<Decoded> decoded = first(bytes);
        if (!decoded)
            return false;
        bytes.remove_prefix(decoded->length);
    }
    return true;
}

std::u32string decode(std::string_view text)
{
    std::u32string codePoints;
    codePoints.reserve(text.size());
    while (!text.empty()) {
        const std::optional<Decoded> decoded = first(text);
        codePoints.push_back(decoded ? decoded->codePoint : Replacement);
        // Skipping just one byte after a failure keeps the character behind it: E4 41 gives U+FFFD
        // and then "A".
        text.remove_prefix(decoded ? decoded->length : 1);
    }
    return codePoints;
}

void append(std::string& text, char32_t codePoint)
{
    // Replacing what UTF-8 cannot encode keeps the appended bytes well-formed.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = Replacement;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string encode(std::u32string_view codePoints)
{
    std::string text;
    text.reserve(codePoints.size());
    for (char32_t c : codePoints)
        append(text, c);
    return text;
}

// Recognises either half of a surrogate pair in three-byte form at the start of text: ED A0 80
// gives 0xD800 and ED BF BF gives 0xDFFF.
std::optional<char16_t> leadingSurrogate(std::string_view text)
{
    if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xED)
        return std::nullopt;
    const auto second = static_cast<unsigned char>(text[1]);
    const auto third = static_cast<unsigned char>(text[2]);
    if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80)
        return std::nullopt;
    return static_cast<char16_t>(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F));
}

// Writes the bits without the check in append, which would turn the surrogate into U+FFFD. The
// argument must be a surrogate for leadingSurrogate to read it back.
void appendSurrogate(std::string& text, char16_t surrogate)
{
    text += static_cast<char>(0xE0 | (surrogate >> 12));
    text += static_cast<char>(0x80 | ((surrogate >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (surrogate & 0x3F));
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    while (!text.empty()) {
        // Has to come before first, which refuses these bytes and would leave three U+FFFD in
        // place of one unit.
        if (const std::optional<char16_t> half = leadingSurrogate(text)) {
            units += *half;
            text.remove_prefix(3);
            continue;
        }
        const std::optional<Decoded> decoded = first(text);
        const char32_t c = decoded ? decoded->codePoint : Replacement;
        text.remove_prefix(decoded ? decoded->length : 1);
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            // The offset above 0x10000 has 20 bits, ten for each half: U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

std::string fromUtf16(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high half counts as paired only when a low half follows directly; the pair is then
        // consumed together by the extra ++i. Any other surrogate is kept as it is.
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            append(text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00));
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            appendSurrogate(text, unit);
        else
            append(text, unit);
    }
    return text;
}

} // namespace runtime::utf8
