#pragma once

#include "platform/raster/Rect.h"
#include "platform/raster/Units.h"

// Rectangles in twips are left, top, width, height: a rectangle covers
// [left, left + width) x [top, top + height); in pixels, raster::Rect.
// Units and their conversions are raster's (platform/raster/Units.h).
namespace forms {

class DesignNode;

// The largest distance, in twips, a design may give a place or a size:
// about 17 metres, far beyond any screen, and small enough that no pixel
// arithmetic on it overflows.
inline constexpr int MaxTwips = 1'000'000;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What a kind of block takes when its design leaves out Width or Height, and
// the smallest size it accepts.
struct TwipsSize {
    int width = 0;
    int height = 0;
    int least = 0;
};

// The block's Left and Top (0 when absent, within +-MaxTwips) and Width and
// Height (size's when absent, from size.least to MaxTwips). Raises
// DesignError naming the key for a value outside its range.
TwipsRect readTwipsRect(const DesignNode& block, TwipsSize size);

// Whole device pixels at `scale` (raster::twipsToPixels of each member).
raster::Rect toPixels(const TwipsRect& twips, double scale);

} // namespace forms
