#pragma once

#include "platform/raster/HandleTable.h"
#include "platform/raster/Rect.h"

#include <cstdint>

// The drawing operations the button relies on, with the argument lists it
// calls them with. Each works on the image behind a device context handle; an
// unknown handle draws nothing and the call reports failure, which callers
// are free to ignore. Edges follow Rect.h: right and bottom are exclusive.
namespace raster {

// One vertex of a gradient mesh. A channel holds its 8-bit component in the
// high byte (component * 256, white is 0xFF00); 16-bit values are honoured too.
struct TriVertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
};
static_assert(sizeof(TriVertex) == 16);

// A rectangle of a gradient mesh: indices of two vertices.
struct GradientRectMesh {
    std::uint32_t upperLeft = 0;
    std::uint32_t lowerRight = 1;
};

inline constexpr std::uint32_t GradientFillRectH = 0;
inline constexpr std::uint32_t GradientFillRectV = 1;

// GradientFill: fills each mesh rectangle with a linear blend between its two
// vertices, left to right (GradientFillRectH) or top to bottom
// (GradientFillRectV). Any other mode draws nothing and fails.
//
// The rectangle is put in order and is half-open; each colour stays with its
// vertex, so the vertex with the smaller x (or y) gives the left (top) colour.
// For an extent of n pixels, the pixel i places from the near edge
// (0 <= i < n) gets, per channel, with c0 and c1 the 16-bit channels of the
// near and the far vertex:
//
//     floor((c0 * (n - i) + c1 * i) / (256 * n))
//
// so the first pixel has the near colour exactly and the last one stops one
// step short of the far colour, which would fall on the excluded edge. With
// 8-bit components C0 and C1 this is C0 + floor((C1 - C0) * i / n).
// Alpha is ignored. Mesh indices outside the vertex list fail the call.
bool GradientFill(Hdc hdc, const TriVertex* vertices, std::uint32_t vertexCount, const GradientRectMesh* meshes,
    std::uint32_t meshCount, std::uint32_t mode);

// Header of a device-independent bitmap, followed by one colour-table entry.
struct BitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 24;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

struct BitmapInfo {
    BitmapInfoHeader header;
    std::uint8_t colours[1][4] = {{0, 0, 0, 0}};
};

inline constexpr std::uint32_t BiRgb = 0;
inline constexpr std::uint32_t DibRgbColours = 0;

// SetDIBitsToDevice for 24-bit uncompressed bitmaps (BiRgb, DibRgbColours,
// one plane); anything else draws nothing and returns 0.
//
// `bits` holds `scanLines` rows starting with row 0 (startScan must be 0),
// each Width * 3 bytes of blue, green, red rounded up to a multiple of 4. A
// positive biHeight is bottom-up: the first row in memory is the bottom one,
// and ySrc counts from the bottom, so destination row yDest + j shows memory
// row ySrc + height - 1 - j. A negative biHeight is top-down: destination row
// yDest + j shows memory row ySrc + j. Source pixels outside the bitmap and
// destination pixels outside the image are skipped. Returns the number of
// scan lines given when something could be drawn, 0 otherwise.
int SetDIBitsToDevice(Hdc hdc, std::int32_t xDest, std::int32_t yDest, std::uint32_t width, std::uint32_t height,
    std::int32_t xSrc, std::int32_t ySrc, std::uint32_t startScan, std::uint32_t scanLines, const void* bits,
    const BitmapInfo* info, std::uint32_t colourUse);

// TransparentBlt without stretching: copies the source rectangle to the
// destination, leaving out every source pixel whose colour equals the low
// three bytes of `transparentColour` exactly. Destination and source sizes
// must be equal and not negative, and the source rectangle must lie on the
// source image; otherwise nothing is drawn and the call fails. The part that
// falls outside the destination image is clipped. Source and destination may
// be the same image.
bool TransparentBlt(Hdc destination, std::int32_t xDest, std::int32_t yDest, std::int32_t widthDest,
    std::int32_t heightDest, Hdc source, std::int32_t xSrc, std::int32_t ySrc, std::int32_t widthSrc,
    std::int32_t heightSrc, std::uint32_t transparentColour);

// RoundRect with the device context's one-pixel solid pen and a hollow brush:
// draws the pixels of Region::roundRect(left, top, right, bottom, width, height)
// that have at least one of their four neighbours outside that region, and
// nothing inside. So the outline of (0, 0)-(168, 40) runs along columns 0 and
// 167 and rows 0 and 39, and the window region made from the same rectangle
// and ellipse has exactly the outline as its outermost pixels.
bool RoundRect(Hdc hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t width, std::int32_t height);

// A region holding Region::roundRect(left, top, right, bottom, width, height).
// Returns 0 when no handle is left.
Hrgn CreateRoundRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t width, std::int32_t height);

// Hands the region to the window, which owns it from then on; 0 removes the
// window's region. The region handle is used up by the call even when the
// window is unknown (it is then deleted), so regions handed to a missing
// window do not pile up. Returns 1 on success, 0 otherwise.
int SetWindowRgn(Hwnd window, Hrgn region, bool redraw);

// Deletes a region that was never handed to a window.
bool DeleteObject(Hrgn region);

// Stores the four values as given: no reordering, no clipping.
bool SetRect(Rect& rect, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) noexcept;

// The area a device context draws on, (0, 0)-(width, height) of its image;
// empty for an unknown handle.
Rect deviceBounds(Hdc hdc) noexcept;

} // namespace raster
