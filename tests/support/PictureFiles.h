#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Picture files made here byte for byte, for the tests of the readers of
// pictures: nothing of the library under test makes them.
namespace test_support {

struct Rgba {
    std::uint8_t r, g, b, a;
};

inline void big32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

inline std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline std::string chunk(const std::string& type, const std::string& data)
{
    std::string out;
    big32(out, std::uint32_t(data.size()));
    out += type + data;
    big32(out, crc32(type + data));
    return out;
}

// A PNG of 8-bit RGBA rows, unfiltered, in one stored (uncompressed) deflate
// block: small enough to be made here byte for byte.
inline std::string png(int width, int height, const std::function<Rgba(int, int)>& pixel)
{
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0'; // filter: none
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            rows += {char(c.r), char(c.g), char(c.b), char(c.a)};
        }
    }
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : rows) {
        a = (a + std::uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint16_t length = std::uint16_t(rows.size());
    std::string zlib{'\x78', '\x01', '\x01', char(length & 0xFF), char(length >> 8), char(~length & 0xFF),
        char((~length >> 8) & 0xFF)};
    zlib += rows;
    big32(zlib, b << 16 | a);
    std::string header;
    big32(header, std::uint32_t(width));
    big32(header, std::uint32_t(height));
    header += {'\x08', '\x06', '\0', '\0', '\0'}; // 8 bits, RGBA, deflate, no filter choice, not interlaced
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", "");
}

// A BMP of 24-bit rows, bottom-up as the format stores them, each padded to
// four bytes; alpha is left out.
inline std::string bmp(int width, int height, const std::function<Rgba(int, int)>& pixel)
{
    const auto little32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            out += char((v >> shift) & 0xFF);
    };
    const auto little16 = [](std::string& out, std::uint16_t v) { out += {char(v & 0xFF), char(v >> 8)}; };
    const std::uint32_t stride = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    std::string rows;
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            row += {char(c.b), char(c.g), char(c.r)};
        }
        row.resize(stride, '\0');
        rows += row;
    }
    std::string file = "BM";
    little32(file, 14 + 40 + std::uint32_t(rows.size()));
    little32(file, 0);
    little32(file, 14 + 40); // where the rows begin
    little32(file, 40); // BITMAPINFOHEADER
    little32(file, std::uint32_t(width));
    little32(file, std::uint32_t(height));
    little16(file, 1); // planes
    little16(file, 24); // bits a pixel
    little32(file, 0); // BI_RGB
    little32(file, std::uint32_t(rows.size()));
    little32(file, 2835); // 72 dpi, in pixels a metre
    little32(file, 2835);
    little32(file, 0);
    little32(file, 0);
    return file + rows;
}

} // namespace test_support
