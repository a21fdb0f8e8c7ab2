#include "styled_button/FourColourGradient.h"

#include "platform/raster/Gdi.h"
#include "platform/raster/OutOfRangeError.h"
#include "platform/raster/Rounding.h"
#include "platform/raster/Simd.h"
#include "styled_button/ColourParts.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace styled_button {

namespace {

struct ChannelRun {
    double step; // a float's value, as the arithmetic asks
    double from;
};

ChannelRun channelRun(std::int32_t n, std::uint8_t from, std::uint8_t to) noexcept
{
    const float step = static_cast<float>(static_cast<double>(int{to} - int{from}) / static_cast<double>(n));
    return {static_cast<double>(step), static_cast<double>(from)};
}

std::uint32_t rampValue(const ChannelRun& run, double position) noexcept
{
    return static_cast<std::uint32_t>(raster::nearestEven(run.step * position + run.from));
}

// Positions first .. first + count - 1 of the run, written as triples to
// `out`, which has `capacity` bytes (at least 3 * count). Three multiply-adds
// and three roundings per pixel, four pixels at a time where the compiler has
// vectors; the results are the same as one at a time. A group of four may run
// past `count` into spare capacity; the bytes written there mean nothing.
RASTER_VECTOR_CLONES
void buildRampInto(std::int32_t n, ColourTriple from, ColourTriple to, std::int64_t first, std::int64_t count,
    std::uint8_t* out, std::size_t capacity) noexcept
{
    const ChannelRun blue = channelRun(n, from.blue, to.blue);
    const ChannelRun green = channelRun(n, from.green, to.green);
    const ChannelRun red = channelRun(n, from.red, to.red);
    std::int64_t i = 0;
#if RASTER_HAS_VECTORS
    using Doubles = double __attribute__((vector_size(32)));
    using Words = std::int32_t __attribute__((vector_size(16))); // signed: one conversion instruction
    using ByteVector = std::uint8_t __attribute__((vector_size(16)));
    const auto d = static_cast<double>(first);
    Doubles position = {d, d + 1, d + 2, d + 3};
    // Each group of four pixels stores 16 bytes for its 12; stop while they fit.
    for (; i < count && std::size_t(3 * i + 16) <= capacity; i += 4) {
        const Words b = __builtin_convertvector(raster::nearestEven(blue.step * position + blue.from), Words);
        const Words g = __builtin_convertvector(raster::nearestEven(green.step * position + green.from), Words);
        const Words r = __builtin_convertvector(raster::nearestEven(red.step * position + red.from), Words);
        ByteVector bytes;
        const Words pixels = b | (g << 8) | (r << 16);
        std::memcpy(&bytes, &pixels, sizeof bytes);
        bytes = RASTER_SHUFFLE_BYTES(bytes, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 15, 15, 15);
        std::memcpy(out + 3 * i, &bytes, sizeof bytes);
        position += 4.0;
    }
#endif
    for (; i < count; ++i) {
        const auto position = static_cast<double>(first + i);
        out[3 * i] = static_cast<std::uint8_t>(rampValue(blue, position));
        out[3 * i + 1] = static_cast<std::uint8_t>(rampValue(green, position));
        out[3 * i + 2] = static_cast<std::uint8_t>(rampValue(red, position));
    }
}

// Room for the last group of four to be stored whole.
constexpr std::size_t SpareBytes = 16;

std::vector<ColourTriple> edgeRamp(
    std::int32_t n, ColourTriple from, ColourTriple to, std::int64_t first, std::int64_t count)
{
    std::vector<ColourTriple> ramp(static_cast<std::size_t>(count) + SpareBytes / 3 + 1);
    buildRampInto(n, from, to, first, count, reinterpret_cast<std::uint8_t*>(ramp.data()), 3 * ramp.size());
    ramp.resize(static_cast<std::size_t>(count));
    return ramp;
}

} // namespace

ColourTriple toColourTriple(raster::Colour colour) noexcept
{
    return {static_cast<std::uint8_t>(BluePart(colour)), static_cast<std::uint8_t>(GreenPart(colour)),
        static_cast<std::uint8_t>(RedPart(colour))};
}

std::vector<ColourTriple> BuildColourRamp(std::int32_t n, ColourTriple from, ColourTriple to)
{
    if (n < 0) {
        throw raster::OutOfRangeError("A colour ramp cannot have " + std::to_string(n) + " positions");
    }
    return edgeRamp(n, from, to, 0, n);
}

void DrawGradientFourColour(const std::int32_t& ObjectHDC, const std::int32_t& Left, const std::int32_t& Top,
    const std::int32_t& Width, const std::int32_t& Height, const std::int32_t& TopLeftColour,
    const std::int32_t& TopRightColour, const std::int32_t& BottomLeftColour, const std::int32_t& BottomRightColour)
{
    if (Height < 0) {
        throw raster::OutOfRangeError("DrawGradientFourColour: Height " + std::to_string(Height) + " is below 0");
    }
    if (Width < 1) {
        throw raster::OutOfRangeError("DrawGradientFourColour: Width " + std::to_string(Width) + " is below 1");
    }
    // Only the part of the block on the surface is worked out; the pixels
    // there are the same as if the whole block were computed and clipped.
    const raster::Rect surface = raster::deviceBounds(ObjectHDC);
    const std::int64_t firstRow = std::max<std::int64_t>(0, std::int64_t{surface.top} - Top);
    const std::int64_t endRow = std::min<std::int64_t>(Height, std::int64_t{surface.bottom} - Top);
    const std::int64_t firstColumn = std::max<std::int64_t>(0, std::int64_t{surface.left} - Left);
    const std::int64_t endColumn = std::min<std::int64_t>(Width, std::int64_t{surface.right} - Left);
    if (firstRow >= endRow || firstColumn >= endColumn) {
        return;
    }
    const auto colour = [](std::int32_t value) {
        return toColourTriple(raster::Colour(static_cast<std::uint32_t>(value)));
    };
    const std::int64_t rows = endRow - firstRow;
    const std::vector<ColourTriple> leftEdge =
        edgeRamp(Height, colour(TopLeftColour), colour(BottomLeftColour), firstRow, rows);
    const std::vector<ColourTriple> rightEdge =
        edgeRamp(Height, colour(TopRightColour), colour(BottomRightColour), firstRow, rows);

    const std::int64_t columns = endColumn - firstColumn;
    raster::BitmapInfo info;
    info.header.biWidth = static_cast<std::int32_t>(columns);
    info.header.biHeight = 1;
    // A scan line is Width * 3 bytes rounded up to whole 32-bit words; the
    // buffer has spare bytes beyond that for the ramp's last group.
    const auto scanLineBytes = static_cast<std::size_t>((3 * columns + 3) & ~std::int64_t{3});
    std::vector<std::uint8_t> scanLine(scanLineBytes + SpareBytes);
    for (std::int64_t row = 0; row < rows; ++row) {
        buildRampInto(Width, leftEdge[std::size_t(row)], rightEdge[std::size_t(row)], firstColumn, columns,
            scanLine.data(), scanLine.size());
        raster::SetDIBitsToDevice(ObjectHDC, static_cast<std::int32_t>(Left + firstColumn),
            static_cast<std::int32_t>(Top + firstRow + row), static_cast<std::uint32_t>(columns), 1, 0, 0, 0, 1,
            scanLine.data(), &info, raster::DibRgbColours);
    }
}

} // namespace styled_button
