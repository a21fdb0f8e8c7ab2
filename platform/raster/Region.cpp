#include "platform/raster/Region.h"

#include <algorithm>

namespace raster {

namespace {

constexpr std::int64_t MaxEllipse = 32767;

std::int32_t clampEllipse(std::int32_t size, std::int64_t extent) noexcept
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(size, 0, std::min(extent, MaxEllipse)));
}

} // namespace

Region Region::roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t ellipseWidth, std::int32_t ellipseHeight) noexcept
{
    const Rect bounds = Rect{left, top, right, bottom}.normalized();
    return Region(bounds, clampEllipse(ellipseWidth, bounds.width()), clampEllipse(ellipseHeight, bounds.height()));
}

Region::Span Region::span(std::int64_t y) const noexcept
{
    if (y < m_bounds.top || y >= m_bounds.bottom) {
        return {};
    }
    const std::int64_t ew = m_ellipseWidth;
    const std::int64_t eh = m_ellipseHeight;
    // Rows counted from the nearer horizontal edge; the shape is symmetric.
    const std::int64_t row = std::min(y - m_bounds.top, std::int64_t{m_bounds.bottom} - 1 - y);
    // Doubled distances from the corner ellipse's centre, so that pixel
    // centres stay whole numbers.
    const std::int64_t dy = eh - 2 * row - 1;
    std::int64_t inset = 0;
    if (dy > 0) {
        // Columns k = 0 .. ew/2 - 1 lie in the corner (dx = ew - 2k - 1 > 0);
        // the outside ones come first, so search for the first inside one.
        const std::int64_t limit = ew * ew * eh * eh - dy * dy * ew * ew;
        std::int64_t low = 0;
        std::int64_t high = ew / 2;
        while (low < high) {
            const std::int64_t k = (low + high) / 2;
            const std::int64_t dx = ew - 2 * k - 1;
            if (dx * dx * eh * eh > limit) {
                low = k + 1;
            } else {
                high = k;
            }
        }
        inset = low;
    }
    return {static_cast<std::int32_t>(m_bounds.left + inset), static_cast<std::int32_t>(m_bounds.right - inset)};
}

bool Region::contains(std::int64_t x, std::int64_t y) const noexcept
{
    const Span row = span(y);
    return x >= row.left && x < row.right;
}

std::vector<Rect> Region::rects() const
{
    std::vector<Rect> out;
    Span run{};
    std::int32_t runTop = m_bounds.top;
    const auto flush = [&](std::int32_t bottom) {
        if (!run.isEmpty() && bottom > runTop)
            out.push_back({run.left, runTop, run.right, bottom});
    };
    for (std::int32_t y = m_bounds.top; y < m_bounds.bottom; ++y) {
        const Span row = span(y);
        if (y == m_bounds.top || !(row == run)) {
            flush(y);
            run = row;
            runTop = y;
        }
    }
    flush(m_bounds.bottom);
    return out;
}

} // namespace raster
