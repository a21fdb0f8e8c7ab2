// GradientFill: the blend of each channel stepped pixel by pixel without
// dividing, eight pixels at a time where the compiler has vectors.
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Image.h"
#include "platform/raster/Simd.h"

#include <algorithm>
#include <cstring>

namespace raster {

namespace {

// One channel of a gradient blend, value = floor(numerator / denominator),
// stepped one pixel at a time without dividing: the remainder is kept apart
// and carries into the value when it reaches the denominator.
struct ChannelStepper {
    std::int64_t denominator;
    std::int64_t value;
    std::int64_t remainder;
    std::int64_t step;
    std::int64_t stepRemainder;

    // Pixel `start` of a blend from `near` to `far` (16-bit channels) over `extent` pixels.
    ChannelStepper(std::int64_t near, std::int64_t far, std::int64_t extent, std::int64_t start) noexcept
        : denominator(256 * extent)
    {
        divide(near * extent + (far - near) * start, value, remainder);
        const std::int64_t delta = far - near;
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
        constexpr std::int64_t limit = std::int64_t{1} << 31;
        if (a > -limit && a < limit && denominator < limit) {
            whole = static_cast<std::int32_t>(a) / static_cast<std::int32_t>(denominator);
            part = static_cast<std::int32_t>(a) % static_cast<std::int32_t>(denominator);
        } else {
            whole = a / denominator;
            part = a % denominator;
        }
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
        while (part >= denominator) {
            part -= denominator;
            whole += 1;
        }
    }

    void advance() noexcept
    {
        remainder += stepRemainder;
        const bool carry = remainder >= denominator;
        remainder -= carry ? denominator : 0;
        value += step + carry;
    }
};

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
    if (count >= 8 && colour.red.denominator < (std::int64_t{1} << 30)) {
        Lanes red{}, redRest{}, green{}, greenRest{}, blue{}, blueRest{};
        for (int lane = 0; lane < 8; ++lane) {
            red[lane] = static_cast<std::int32_t>(colour.red.value);
            redRest[lane] = static_cast<std::int32_t>(colour.red.remainder);
            green[lane] = static_cast<std::int32_t>(colour.green.value);
            greenRest[lane] = static_cast<std::int32_t>(colour.green.remainder);
            blue[lane] = static_cast<std::int32_t>(colour.blue.value);
            blueRest[lane] = static_cast<std::int32_t>(colour.blue.remainder);
            colour.advance();
        }
        const auto eightSteps = [](const ChannelStepper& channel, Lanes& step, Lanes& rest) {
            std::int64_t whole, part;
            channel.multipleStep(8, whole, part);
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

void fillGradientRect(Image& image, const TriVertex& first, const TriVertex& second, bool vertical) noexcept
{
    const Rect area = Rect{first.x, first.y, second.x, second.y}.normalized();
    const Rect visible = area.intersected(image.bounds());
    if (visible.isEmpty()) {
        return;
    }
    const bool firstIsNear = vertical ? first.y <= second.y : first.x <= second.x;
    const TriVertex& near = firstIsNear ? first : second;
    const TriVertex& far = firstIsNear ? second : first;
    const auto count = static_cast<std::size_t>(visible.width());

    if (vertical) {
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

} // namespace

bool GradientFill(Hdc hdc, const TriVertex* vertices, std::uint32_t vertexCount, const GradientRectMesh* meshes,
    std::uint32_t meshCount, std::uint32_t mode)
{
    DeviceContext* dc = DeviceContext::find(hdc);
    if (!dc || !vertices || !meshes || (mode != GradientFillRectH && mode != GradientFillRectV)) {
        return false;
    }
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

} // namespace raster
