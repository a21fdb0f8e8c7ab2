/*
 * Draws gradients, 24-bit bitmaps, colour-keyed copies and rounded outlines straight into an
 * image's 32-bit pixels, and moves regions from a handle table to windows. A drawing call first
 * resolves its device context handle and checks its arguments, and only then clips to the image
 * and writes through scanLine. Gradients run on integer steppers, one per channel, with a vector
 * path that must give the same pixels as the scalar one. Regions sit in one shared table until
 * SetWindowRgn or DeleteObject takes them out, so a handle serves for only one of those calls.
 */
#include "platform/raster/Gdi.h"

#include "platform/raster/DeviceContext.h"
#include "platform/raster/Image.h"
#include "platform/raster/Region.h"
#include "platform/raster/Simd.h"
#include "platform/raster/Window.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace raster {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation. An
// empty optional coming back from take means the handle named no region.
HandleTable<std::optional<Region>, HandleKind::Region>& regions()
{
    static HandleTable<std::optional<Region>, HandleKind::Region> instance;
    return instance;
}

// One channel of a gradient blend, value = floor(numerator / denominator),
// stepped one pixel at a time without dividing: the remainder is kept apart
// and carries into the value when it reaches the denominator.
struct ChannelStepper {
    // Between calls 0 <= remainder < denominator and 0 <= stepRemainder < denominator. step may be
    // negative; stepRemainder may not, which is why falling blends need no separate carry rule.
    std::int64_t denominator;
    std::int64_t value;
    std::int64_t remainder;
    std::int64_t step;
    std::int64_t stepRemainder;

    // Pixel `start` of a blend from `near` to `far` (16-bit channels) over `extent` pixels.
    ChannelStepper(std::int64_t near, std::int64_t far, std::int64_t extent, std::int64_t start) noexcept
        : denominator(256 * extent)
    {
        // Starting at any pixel gives the same state as advancing there from pixel 0. From 0xFF00
        // to 0 over 4 pixels the denominator is 1024 and the numerator at pixel 1 is 195840,
        // giving value 191, remainder 256.
        divide(near * extent + (far - near) * start, value, remainder);
        const std::int64_t delta = far - near;
        // The two shortcuts give what divide would, without dividing. From 256 pixels on, the
        // denominator is at least 65536 and no 16-bit difference exceeds it, so such blends always
        // take one of them. A difference of exactly -denominator gives step -1 with remainder 0.
        if (delta >= 0 && delta < denominator) {
            step = 0;
            stepRemainder = delta;
        } else if (delta < 0 && -delta <= denominator) {
            step = -1;
            stepRemainder = delta + denominator;
        } else {
            divide(delta, step, stepRemainder);
        }
    }

    // a = whole * denominator + part with 0 <= part < denominator. Divisions
    // are the slow part of a short blend, so 32-bit ones are used where they fit.
    void divide(std::int64_t a, std::int64_t& whole, std::int64_t& part) const noexcept
    {
        // Both operands must fit in a signed 32-bit integer; the lower bound also excludes -2^31.
        constexpr std::int64_t limit = std::int64_t{1} << 31;
        if (a > -limit && a < limit && denominator < limit) {
            whole = static_cast<std::int32_t>(a) / static_cast<std::int32_t>(denominator);
            part = static_cast<std::int32_t>(a) % static_cast<std::int32_t>(denominator);
        } else {
            whole = a / denominator;
            part = a % denominator;
        }
        // C++ division truncates towards zero, so a negative result is moved down to the floor:
        // -65280 / 1024 gives -63 with remainder -768, which becomes -64 with remainder 256.
        if (part < 0) {
            whole -= 1;
            part += denominator;
        }
    }

    // The step over `pixels` pixels at once, from the one-pixel step.
    void multipleStep(std::int64_t pixels, std::int64_t& whole, std::int64_t& part) const noexcept
    {
        whole = step * pixels;
        part = stepRemainder * pixels;
        // stepRemainder is below the denominator, so the loop runs at most pixels - 1 times, seven
        // for a step of eight. Dividing here would cost what the stepper is meant to save.
        while (part >= denominator) {
            part -= denominator;
            whole += 1;
        }
    }

    void advance() noexcept
    {
        // Both remainders are below the denominator, so their sum is below twice that and a single
        // carry is enough. Step -64 with remainder 256 of 1024 takes 191 to 127, and the carry
        // comes on the fourth step.
        remainder += stepRemainder;
        const bool carry = remainder >= denominator;
        remainder -= carry ? denominator : 0;
        value += step + carry;
    }
};

// The three channels share one extent and therefore one denominator, and must advance together to
// stay on the same pixel.
struct GradientSteppers {
    ChannelStepper red;
    ChannelStepper green;
    ChannelStepper blue;

    GradientSteppers(const TriVertex& near, const TriVertex& far, std::int64_t extent, std::int64_t start) noexcept
        : red(near.red, far.red, extent, start)
        , green(near.green, far.green, extent, start)
        , blue(near.blue, far.blue, extent, start)
    {
    }

    std::uint32_t pixel() const noexcept
    {
        // No channel can spill into its neighbour: within the blend a value is a weighted mean of
        // two 16-bit numbers divided by 256, so it stays between 0 and 255.
        return 0xFF000000u | (static_cast<std::uint32_t>(red.value) << 16) |
            (static_cast<std::uint32_t>(green.value) << 8) | static_cast<std::uint32_t>(blue.value);
    }

    void advance() noexcept
    {
        red.advance();
        green.advance();
        blue.advance();
    }
};

#if RASTER_HAS_VECTORS
using Lanes = std::int32_t __attribute__((vector_size(32)));

// Eight one-pixel steppers of one channel, advanced eight pixels at once.
// Always inlined: vectors passed between differently built code would not
// arrive where the callee looks for them.
RASTER_ALWAYS_INLINE void stepLanes(
    Lanes& value, Lanes& remainder, const Lanes& step, const Lanes& stepRemainder, const Lanes& denominator) noexcept
{
    remainder += stepRemainder;
    const Lanes carry = remainder >= denominator; // -1 where the remainder carries
    // The mask subtracts the denominator only in lanes that carry, and subtracting the -1 below
    // adds one to the value in those same lanes.
    remainder -= denominator & carry;
    value += step - carry;
}
#endif

// `count` pixels of a horizontal blend. Eight lanes step eight pixels at a
// time with the same carries as the one-pixel stepper, so the pixels are the
// same; 32-bit lanes hold the remainders while the denominator is below 2^30.
RASTER_VECTOR_CLONES
void blendRow(std::uint32_t* out, std::size_t count, const TriVertex& near, const TriVertex& far, std::int64_t extent,
    std::int64_t start) noexcept
{
    GradientSteppers colour(near, far, extent, start);
    std::size_t i = 0;
#if RASTER_HAS_VECTORS
    // Below 2^30 the sum of two remainders stays under 2^31 and fits a signed lane; that covers
    // extents up to 4194303 pixels. Red's denominator stands for all three channels.
    if (count >= 8 && colour.red.denominator < (std::int64_t{1} << 30)) {
        Lanes red{}, redRest{}, green{}, greenRest{}, blue{}, blueRest{};
        for (int lane = 0; lane < 8; ++lane) {
            red[lane] = static_cast<std::int32_t>(colour.red.value);
            redRest[lane] = static_cast<std::int32_t>(colour.red.remainder);
            green[lane] = static_cast<std::int32_t>(colour.green.value);
            greenRest[lane] = static_cast<std::int32_t>(colour.green.remainder);
            blue[lane] = static_cast<std::int32_t>(colour.blue.value);
            blueRest[lane] = static_cast<std::int32_t>(colour.blue.remainder);
            // Lane n thus starts on pixel n, and the scalar steppers end up on pixel 8.
            colour.advance();
        }
        const auto eightSteps = [](const ChannelStepper& channel, Lanes& step, Lanes& rest) {
            std::int64_t whole, part;
            channel.multipleStep(8, whole, part);
            // Adding a scalar to a zero vector copies it into all eight lanes.
            step = Lanes{} + static_cast<std::int32_t>(whole);
            rest = Lanes{} + static_cast<std::int32_t>(part);
        };
        Lanes redStep, redStepRest, greenStep, greenStepRest, blueStep, blueStepRest;
        eightSteps(colour.red, redStep, redStepRest);
        eightSteps(colour.green, greenStep, greenStepRest);
        eightSteps(colour.blue, blueStep, blueStepRest);
        const Lanes denominator = Lanes{} + static_cast<std::int32_t>(colour.red.denominator);
        const Lanes opaque = Lanes{} + static_cast<std::int32_t>(0xFF000000u);
        for (; i + 8 <= count; i += 8) {
            const Lanes pixels = opaque | (red << 16) | (green << 8) | blue;
            std::memcpy(out + i, &pixels, sizeof pixels);
            stepLanes(red, redRest, redStep, redStepRest, denominator);
            stepLanes(green, greenRest, greenStep, greenStepRest, denominator);
            stepLanes(blue, blueRest, blueStep, blueStepRest, denominator);
        }
        // Lane 0 now stands on pixel i; the one-pixel steppers finish from there.
        colour.red.value = red[0];
        // The scalar steppers were left on pixel 8 when the lanes were filled, so value and
        // remainder must both be replaced. With count 20 the vector loop stops at i = 16 and the
        // last four pixels continue from lane 0.
        colour.red.remainder = redRest[0];
        colour.green.value = green[0];
        colour.green.remainder = greenRest[0];
        colour.blue.value = blue[0];
        colour.blue.remainder = blueRest[0];
    }
#endif
    for (; i < count; ++i) {
        out[i] = colour.pixel();
        colour.advance();
    }
}

// Blends over the whole rectangle but writes only the visible part: the extent comes from area and
// the start from how far visible lies inside it. Clipping therefore shifts no colour.
void fillGradientRect(Image& image, const TriVertex& first, const TriVertex& second, bool vertical) noexcept
{
    const Rect area = Rect{first.x, first.y, second.x, second.y}.normalized();
    const Rect visible = area.intersected(image.bounds());
    if (visible.isEmpty()) {
        return;
    }
    // Normalising the rectangle loses which vertex was which, so the order is read from the
    // original coordinates.
    const bool firstIsNear = vertical ? first.y <= second.y : first.x <= second.x;
    const TriVertex& near = firstIsNear ? first : second;
    const TriVertex& far = firstIsNear ? second : first;
    const auto count = static_cast<std::size_t>(visible.width());

    if (vertical) {
        // With area.top at -10 and visible.top at 0 the blend starts at pixel 10, as if the ten
        // hidden rows had been drawn.
        GradientSteppers colour(near, far, area.height(), std::int64_t{visible.top} - area.top);
        for (std::int32_t y = visible.top; y < visible.bottom; ++y) {
            fillPixels(image.scanLine(y) + visible.left, count, colour.pixel());
            colour.advance();
        }
        return;
    }
    // Every row of a horizontal blend is the same: work out the first, copy it.
    std::uint32_t* firstRow = image.scanLine(visible.top) + visible.left;
    blendRow(firstRow, count, near, far, area.width(), std::int64_t{visible.left} - area.left);
    if (count == static_cast<std::size_t>(image.width())) {
        // Whole rows lie end to end: copy in doubling blocks, a few large copies.
        const std::size_t total = count * static_cast<std::size_t>(visible.height());
        // Each copy reads only finished pixels and never overlaps its target, because chunk is at
        // most done. For 5 rows of 100 pixels the copies are 100, 200 and 100 pixels long.
        for (std::size_t done = count; done < total;) {
            const std::size_t chunk = std::min(done, total - done);
            std::memcpy(firstRow + done, firstRow, chunk * sizeof(std::uint32_t));
            done += chunk;
        }
        return;
    }
    for (std::int32_t y = visible.top + 1; y < visible.bottom; ++y) {
        std::memcpy(image.scanLine(y) + visible.left, firstRow, count * sizeof(std::uint32_t));
    }
}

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
        bytes = RASTER_SHUFFLE_BYTES(bytes, 0, 1, 2, 15, 3, 4, 5, 15, 6, 7, 8, 15, 9, 10, 11, 15) | opaque;
        std::memcpy(pixels + i, &bytes, sizeof bytes);
    }
#endif
    for (; i < count; ++i) {
        const std::uint8_t* triple = triples + 3 * i;
        pixels[i] = 0xFF000000u | (std::uint32_t{triple[2]} << 16) | (std::uint32_t{triple[1]} << 8) | triple[0];
    }
}

// Pixels [left, right) of one row, clipped to the row.
void penRun(
    std::uint32_t* row, std::int32_t rowWidth, std::int32_t left, std::int32_t right, std::uint32_t pen) noexcept
{
    // A run wholly off either side ends up with right <= left and paints nothing.
    left = std::max(left, 0);
    right = std::min(right, rowWidth);
    if (right > left) {
        fillPixels(row + left, static_cast<std::size_t>(right - left), pen);
    }
}

} // namespace

bool GradientFill(Hdc hdc, const TriVertex* vertices, std::uint32_t vertexCount, const GradientRectMesh* meshes,
    std::uint32_t meshCount, std::uint32_t mode)
{
    DeviceContext* dc = DeviceContext::find(hdc);
    if (!dc || !vertices || !meshes || (mode != GradientFillRectH && mode != GradientFillRectV)) {
        return false;
    }
    // All indices are checked before anything is painted, so one bad mesh leaves the image
    // untouched rather than half drawn. Zero meshes succeed without drawing.
    for (std::uint32_t m = 0; m < meshCount; ++m) {
        if (meshes[m].upperLeft >= vertexCount || meshes[m].lowerRight >= vertexCount) {
            return false;
        }
    }
    for (std::uint32_t m = 0; m < meshCount; ++m) {
        fillGradientRect(
            dc->image(), vertices[meshes[m].upperLeft], vertices[meshes[m].lowerRight], mode == GradientFillRectV);
    }
    return true;
}

// For each destination row the memory row is worked out from the bitmap's direction, and rows
// missing on either side are passed over. The source is never written, and the image gets fully
// opaque pixels.
int SetDIBitsToDevice(Hdc hdc, std::int32_t xDest, std::int32_t yDest, std::uint32_t width, std::uint32_t height,
    std::int32_t xSrc, std::int32_t ySrc, std::uint32_t startScan, std::uint32_t scanLines, const void* bits,
    const BitmapInfo* info, std::uint32_t colourUse)
{
    DeviceContext* dc = DeviceContext::find(hdc);
    if (!dc || !bits || !info || colourUse != DibRgbColours || startScan != 0) {
        return 0;
    }
    const BitmapInfoHeader& header = info->header;
    if (header.biSize < sizeof(BitmapInfoHeader) || header.biPlanes != 1 || header.biBitCount != 24 ||
        header.biCompression != BiRgb || header.biWidth <= 0 || header.biHeight == 0) {
        return 0;
    }
    const std::int64_t dibWidth = header.biWidth;
    const std::int64_t dibRows = header.biHeight > 0 ? std::int64_t{header.biHeight} : -std::int64_t{header.biHeight};
    const bool bottomUp = header.biHeight > 0;
    // Neither count alone is enough: the buffer may hold fewer rows than the header states, and
    // rows beyond the header's height are not part of the bitmap.
    const std::int64_t rowsGiven = std::min<std::int64_t>(scanLines, dibRows);
    const std::size_t stride = static_cast<std::size_t>((dibWidth * 3 + 3) & ~std::int64_t{3});
    const auto* rows = static_cast<const std::uint8_t*>(bits);
    Image& image = dc->image();

    // Columns: source x0 + k lands on destination xDest + k.
    const std::int64_t firstColumn = std::max<std::int64_t>({0, -std::int64_t{xSrc}, -std::int64_t{xDest}});
    // Subtracting in 64 bits keeps extreme offsets from wrapping. A zero width, or an offset past
    // either edge, leaves an empty range and the call returns before any pointer is formed.
    const std::int64_t endColumn =
        std::min<std::int64_t>({std::int64_t{width}, dibWidth - xSrc, std::int64_t{image.width()} - xDest});
    if (firstColumn >= endColumn) {
        return static_cast<int>(scanLines);
    }
    const auto count = static_cast<std::size_t>(endColumn - firstColumn);
    for (std::int64_t j = 0; j < std::int64_t{height}; ++j) {
        const std::int64_t y = std::int64_t{yDest} + j;
        // For a bottom-up bitmap with height 4 and ySrc 0, j = 0 reads memory row 3 and j = 3
        // reads row 0; top-down, the same j values read rows 0 and 3.
        const std::int64_t memoryRow =
            bottomUp ? std::int64_t{ySrc} + std::int64_t{height} - 1 - j : std::int64_t{ySrc} + j;
        if (y < 0 || y >= image.height() || memoryRow < 0 || memoryRow >= rowsGiven) {
            continue;
        }
        const std::uint8_t* row = rows + static_cast<std::size_t>(memoryRow) * stride;
        const auto sourceColumn = static_cast<std::size_t>(xSrc + firstColumn);
        triplesToPixels(row + 3 * sourceColumn, count, stride - 3 * sourceColumn,
            image.scanLine(static_cast<std::int32_t>(y)) + xDest + firstColumn);
    }
    return static_cast<int>(scanLines);
}

bool TransparentBlt(Hdc destination, std::int32_t xDest, std::int32_t yDest, std::int32_t widthDest,
    std::int32_t heightDest, Hdc source, std::int32_t xSrc, std::int32_t ySrc, std::int32_t widthSrc,
    std::int32_t heightSrc, std::uint32_t transparentColour)
{
    DeviceContext* to = DeviceContext::find(destination);
    DeviceContext* from = DeviceContext::find(source);
    if (!to || !from || widthDest != widthSrc || heightDest != heightSrc || widthSrc < 0 || heightSrc < 0) {
        return false;
    }
    const Image& sourceImage = from->image();
    // The source rectangle is checked as a whole, so the loops need to clip only the destination.
    // The sums are widened so that a large offset cannot wrap past the test.
    if (xSrc < 0 || ySrc < 0 || std::int64_t{xSrc} + widthSrc > sourceImage.width() ||
        std::int64_t{ySrc} + heightSrc > sourceImage.height()) {
        return false;
    }
    // A copy keeps an overlapping blit within one image from reading its own output.
    const Image* pixels = &sourceImage;
    // Declared outside the branch so that it outlives the loops that read through pixels.
    Image copy;
    if (pixels == &to->image()) {
        copy = *pixels;
        pixels = &copy;
    }
    // The top byte is masked off here and again on each source pixel, so opacity plays no part in
    // the match.
    const std::uint32_t key = 0x00FFFFFFu & toPixel(Colour(transparentColour));
    Image& target = to->image();
    for (std::int64_t j = 0; j < heightSrc; ++j) {
        const std::int64_t y = std::int64_t{yDest} + j;
        if (y < 0 || y >= target.height()) {
            continue;
        }
        const std::uint32_t* in = pixels->scanLine(static_cast<std::int32_t>(ySrc + j)) + xSrc;
        std::uint32_t* out = target.scanLine(static_cast<std::int32_t>(y));
        for (std::int64_t i = 0; i < widthSrc; ++i) {
            const std::int64_t x = std::int64_t{xDest} + i;
            if (x >= 0 && x < target.width() && (in[i] & 0x00FFFFFFu) != key) {
                // The pixel is copied whole, including its top byte; there is no blending.
                out[x] = in[i];
            }
        }
    }
    return true;
}

// Finds the outline by comparing each row's span with the spans directly above and below it, so
// the pixels painted follow the same Region shape that CreateRoundRectRgn stores.
bool RoundRect(Hdc hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t width, std::int32_t height)
{
    DeviceContext* dc = DeviceContext::find(hdc);
    if (!dc) {
        return false;
    }
    Image& image = dc->image();
    const Region shape = Region::roundRect(left, top, right, bottom, width, height);
    const Rect rows = shape.bounds().intersected(image.bounds());
    const std::uint32_t pen = toPixel(dc->penColour().rgbOnly());
    const Rect whole = shape.bounds();
    // Rows this far from both edges, and their neighbours, are not rounded:
    // their outline is the first and the last pixel.
    const std::int64_t straight = std::int64_t{shape.ellipseHeight()} / 2 + 1;
    // A shape at most two pixels wide has no interior, so it goes through the general path below,
    // which paints its rows whole.
    const bool hollow = whole.width() > 2;
    for (std::int32_t y = rows.top; y < rows.bottom; ++y) {
        std::uint32_t* row = image.scanLine(y);
        // With an ellipse height of 10, straight is 6, and in a shape of rows 0 to 39 the rows 6
        // to 33 take this shortcut without asking for spans.
        if (hollow && std::int64_t{y} - whole.top >= straight && std::int64_t{whole.bottom} - 1 - y >= straight) {
            // The columns come from the unclipped shape and may lie outside the image; penRun
            // drops those that do, so no false edge appears at the image's border.
            penRun(row, image.width(), whole.left, whole.left + 1, pen);
            penRun(row, image.width(), whole.right - 1, whole.right, pen);
            continue;
        }
        const Region::Span above = shape.span(std::int64_t{y} - 1);
        const Region::Span here = shape.span(y);
        const Region::Span below = shape.span(std::int64_t{y} + 1);
        // Interior: neither at the ends of its own row nor next to a pixel
        // outside the shape above or below. The rows nest, so it is one run.
        const std::int32_t innerLeft = std::max({here.left + 1, above.left, below.left});
        // With this row at [3, 20), the one above at [5, 18) and the one below at [2, 21), the
        // interior is [5, 18), so columns 3, 4, 18 and 19 are painted.
        const std::int32_t innerRight = std::min({here.right - 1, above.right, below.right});
        // A missing neighbour row means this is the top or bottom edge, which is painted along its
        // full span.
        if (above.isEmpty() || below.isEmpty() || innerLeft >= innerRight) {
            penRun(row, image.width(), here.left, here.right, pen);
        } else {
            penRun(row, image.width(), here.left, innerLeft, pen);
            penRun(row, image.width(), innerRight, here.right, pen);
        }
    }
    return true;
}

Hrgn CreateRoundRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t width, std::int32_t height)
{
    // The table owns the region from here on, so it stays allocated until its handle is taken out
    // again.
    return regions().insert(Region::roundRect(left, top, right, bottom, width, height));
}

int SetWindowRgn(Hwnd window, Hrgn region, bool redraw)
{
    std::optional<Region> shape;
    if (region != 0) {
        // Taken out before the window is looked up: if that lookup fails, shape is the sole owner
        // and frees the region on return.
        shape = regions().take(region);
        if (!shape) {
            return 0;
        }
    }
    Window* target = Window::find(window);
    if (!target) {
        return 0;
    }
    // An empty shape gets this far only when region was 0, and it is what tells the window to drop
    // its region.
    target->setWindowRegion(std::move(shape), redraw);
    return 1;
}

// The region taken out is a temporary and is destroyed at the end of the statement; the result
// only tells whether there was one.
bool DeleteObject(Hrgn region) { return regions().take(region).has_value(); }

bool SetRect(Rect& rect, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) noexcept
{
    rect = {left, top, right, bottom};
    return true;
}

Rect deviceBounds(Hdc hdc) noexcept
{
    const DeviceContext* dc = DeviceContext::find(hdc);
    return dc ? dc->image().bounds() : Rect{};
}

} // namespace raster
