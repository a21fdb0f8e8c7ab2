/*
 * Turns a font's point size into whole device pixels, refusing undrawable sizes first.
 */
#include "platform/text/Font.h"

#include "platform/raster/Rounding.h"
#include "platform/raster/Units.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace text {

std::int32_t pixelSize(const Font& font, double scale)
{
    // Negated so that NaN, which fails both comparisons, throws too.
    if (!(font.size > 0.0f && font.size <= MaxPoints)) {
        throw std::invalid_argument("Font size " + std::to_string(font.size) + " pt cannot be drawn");
    }
    return std::max(1, raster::roundHalfEven(raster::pointsToPixels(font.size, scale)));
}

} // namespace text
