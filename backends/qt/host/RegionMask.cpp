/*
 * Unites a region's rectangles into one QRegion; a region without rectangles gives an empty one.
 */
#include "backends/qt/host/RegionMask.h"

namespace forms::host {

QRegion toQRegion(const raster::Region& region)
{
    QRegion out;
    for (const raster::Rect& r : region.rects())
        out += QRect(r.left, r.top, int(r.width()), int(r.height()));
    return out;
}

} // namespace forms::host
