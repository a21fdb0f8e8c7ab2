/*
 * Converts bytes to base64 text and back, both ways sharing one alphabet in which a character's
 * position is its six-bit value. Encoding cuts each three-byte group into four characters;
 * decoding feeds characters through a bit accumulator and emits a byte once eight bits are ready.
 */
#include "platform/host/Base64.h"

#include <cstdint>

namespace forms::host {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c)
{
    const std::size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string toBase64(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        // Without the unsigned char step, a byte from 0x80 up could sign-extend over the earlier
        // bytes of the group.
        if (left > 1)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += left > 1 ? Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? Alphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::string> fromBase64(std::string_view text)
{
    std::size_t end = text.size();
    // At most two padding characters, and only at the end of a whole group.
    std::size_t padding = 0;
    while (end > 0 && text[end - 1] == '=' && padding < 2) {
        --end;
        ++padding;
    }
    if (padding > 0 && text.size() % 4 != 0)
        return std::nullopt;
    // One leftover character carries six bits, too few for a byte.
    if (end % 4 == 1)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(end / 4 * 3 + 2);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const int value = sextet(text[i]);
        if (value < 0)
            return std::nullopt;
        // Bits already emitted shift out at the top; at most 12 are still unread here.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // "Zg" gives 12 bits: one byte, 'f', comes out and the last four bits are dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

} // namespace forms::host
