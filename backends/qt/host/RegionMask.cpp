#include "backends/qt/host/RegionMask.h"

namespace forms::host {

QRegion toQRegion(const raster::Region& region)
{
    QRegion out;
    const raster::Rect bounds = region.bounds();
    // Rows with the same run make one rectangle: a rounded rectangle is a
    // handful of them, however tall it is.
    raster::Region::Span run{};
    std::int32_t runTop = bounds.top;
    const auto flush = [&](std::int32_t bottom) {
        if (!run.isEmpty() && bottom > runTop)
            out += QRect(run.left, runTop, run.right - run.left, bottom - runTop);
    };
    for (std::int32_t y = bounds.top; y < bounds.bottom; ++y) {
        const raster::Region::Span span = region.span(y);
        if (y == bounds.top || !(span == run)) {
            flush(y);
            run = span;
            runTop = y;
        }
    }
    flush(bounds.bottom);
    return out;
}

} // namespace forms::host
