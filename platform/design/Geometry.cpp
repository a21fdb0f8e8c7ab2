/*
 * Reads a block's place and size in twips, range-checked key by key, and converts such rectangles
 * to pixel edges.
 */
#include "platform/design/Geometry.h"

#include "platform/design/DesignNode.h"

namespace forms {

TwipsRect readTwipsRect(const DesignNode& block, TwipsSize size)
{
    TwipsRect twips;
    twips.left = block.intInRange("Left", 0, -MaxTwips, MaxTwips);
    twips.top = block.intInRange("Top", 0, -MaxTwips, MaxTwips);
    twips.width = block.intInRange("Width", size.width, size.least, MaxTwips);
    twips.height = block.intInRange("Height", size.height, size.least, MaxTwips);
    return twips;
}

raster::Rect toPixels(const TwipsRect& twips, double scale)
{
    using raster::twipsToPixels;
    const std::int32_t left = twipsToPixels(twips.left, scale);
    const std::int32_t top = twipsToPixels(twips.top, scale);
    // Width is converted by itself, not as left + width, so blocks of equal width stay equally
    // wide in pixels wherever they lie.
    return {left, top, left + twipsToPixels(twips.width, scale), top + twipsToPixels(twips.height, scale)};
}

} // namespace forms
