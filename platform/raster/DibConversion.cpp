// SetDIBitsToDevice: rows of blue, green, red triples to the image's pixels.
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Image.h"
#include "platform/raster/Simd.h"

#include <algorithm>
#include <cstring>

namespace raster {

namespace {

// Blue, green, red triples to 0xFFRRGGBB pixels.
RASTER_VECTOR_CLONES
void triplesToPixels(
    const std::uint8_t* triples, std::size_t count, std::size_t readableBytes, std::uint32_t* pixels) noexcept
{
    std::size_t i = 0;
#if RASTER_HAS_VECTORS
    using ByteVector = std::uint8_t __attribute__((vector_size(16)));
    const ByteVector opaque = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    // Four pixels at a time, reading 16 bytes for 12: stop while 16 are readable.
    for (; i + 4 <= count && 3 * i + 16 <= readableBytes; i += 4) {
        ByteVector bytes;
        std::memcpy(&bytes, triples + 3 * i, sizeof bytes);
        // Index 15 only fills the fourth byte of each pixel, which the OR then turns into 255
        // whatever was there. Blue, green, red, 255 in memory reads as 0xFFRRGGBB on a
        // little-endian machine.
        bytes = RASTER_SHUFFLE_BYTES(bytes, 0, 1, 2, 15, 3, 4, 5, 15, 6, 7, 8, 15, 9, 10, 11, 15) | opaque;
        std::memcpy(pixels + i, &bytes, sizeof bytes);
    }
#endif
    for (; i < count; ++i) {
        const std::uint8_t* triple = triples + 3 * i;
        pixels[i] = 0xFF000000u | (std::uint32_t{triple[2]} << 16) | (std::uint32_t{triple[1]} << 8) | triple[0];
    }
}

} // namespace

// Clips the columns once, since the same range holds for every row, then picks and clips the
// memory row for each destination row and converts that stretch in one call.
int SetDIBitsToDevice(Hdc hdc, std::int32_t xDest, std::int32_t yDest, std::uint32_t width, std::uint32_t height,
    std::int32_t xSrc, std::int32_t ySrc, std::uint32_t startScan, std::uint32_t scanLines, const void* bits,
    const BitmapInfo* info, std::uint32_t colourUse)
{
    DeviceContext* dc = DeviceContext::find(hdc);
    if (!dc || !bits || !info || colourUse != DibRgbColours || startScan != 0) {
        return 0;
    }
    const BitmapInfoHeader& header = info->header;
    // A longer header is accepted because only its first 40 bytes are read.
    if (header.biSize < sizeof(BitmapInfoHeader) || header.biPlanes != 1 || header.biBitCount != 24 ||
        header.biCompression != BiRgb || header.biWidth <= 0 || header.biHeight == 0) {
        return 0;
    }
    const std::int64_t dibWidth = header.biWidth;
    // Widened before negating, as the lowest 32-bit height has no positive counterpart in 32 bits.
    const std::int64_t dibRows = header.biHeight > 0 ? std::int64_t{header.biHeight} : -std::int64_t{header.biHeight};
    const bool bottomUp = header.biHeight > 0;
    const std::int64_t rowsGiven = std::min<std::int64_t>(scanLines, dibRows);
    // Rounds the row up to a multiple of 4: 5 pixels are 15 bytes, and (15 + 3) & ~3 gives 16.
    const std::size_t stride = static_cast<std::size_t>((dibWidth * 3 + 3) & ~std::int64_t{3});
    const auto* rows = static_cast<const std::uint8_t*>(bits);
    Image& image = dc->image();

    // Columns: source x0 + k lands on destination xDest + k.
    const std::int64_t firstColumn = std::max<std::int64_t>({0, -std::int64_t{xSrc}, -std::int64_t{xDest}});
    // With a bitmap 10 wide, width 20, xSrc -2, xDest -5 and an image 4 wide, k runs from 5 up to
    // min(20, 12, 9) = 9, so source columns 3 to 6 land on 0 to 3.
    const std::int64_t endColumn =
        std::min<std::int64_t>({std::int64_t{width}, dibWidth - xSrc, std::int64_t{image.width()} - xDest});
    if (firstColumn >= endColumn) {
        return static_cast<int>(scanLines);
    }
    const auto count = static_cast<std::size_t>(endColumn - firstColumn);
    for (std::int64_t j = 0; j < std::int64_t{height}; ++j) {
        const std::int64_t y = std::int64_t{yDest} + j;
        const std::int64_t memoryRow =
            bottomUp ? std::int64_t{ySrc} + std::int64_t{height} - 1 - j : std::int64_t{ySrc} + j;
        // Rows are skipped one at a time, so a buffer holding fewer rows than the header claims
        // still draws those it has.
        if (y < 0 || y >= image.height() || memoryRow < 0 || memoryRow >= rowsGiven) {
            continue;
        }
        const std::uint8_t* row = rows + static_cast<std::size_t>(memoryRow) * stride;
        const auto sourceColumn = static_cast<std::size_t>(xSrc + firstColumn);
        // The readable length runs to the end of the padded row, which lets the vector loop read
        // into the padding but not beyond this row.
        triplesToPixels(row + 3 * sourceColumn, count, stride - 3 * sourceColumn,
            image.scanLine(static_cast<std::int32_t>(y)) + xDest + firstColumn);
    }
    return static_cast<int>(scanLines);
}

} // namespace raster
