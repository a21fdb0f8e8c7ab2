#include "platform/design/Geometry.h"

#include "platform/design/DesignNode.h"

namespace forms {

TwipsRect readTwipsRect(const DesignNode& block, TwipsSize size)
{
    TwipsRect twips;
    twips.left = block.intInRange(u"Left", 0, -MaxTwips, MaxTwips);
    twips.top = block.intInRange(u"Top", 0, -MaxTwips, MaxTwips);
    twips.width = block.intInRange(u"Width", size.width, size.least, MaxTwips);
    twips.height = block.intInRange(u"Height", size.height, size.least, MaxTwips);
    return twips;
}

QRect toPixels(const TwipsRect& twips, double scale)
{
    using raster::twipsToPixels;
    return QRect(twipsToPixels(twips.left, scale), twipsToPixels(twips.top, scale), twipsToPixels(twips.width, scale),
        twipsToPixels(twips.height, scale));
}

} // namespace forms
