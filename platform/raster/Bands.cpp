/*
 * Merges rows of rectangles in one forward pass: each input row either stretches the last band
 * written or is appended as a new one.
 */
#include "platform/raster/Bands.h"

#include <algorithm>

namespace raster {

std::vector<Rect> coalesceBands(std::span<const Rect> banded)
{
    std::vector<Rect> out;
    out.reserve(banded.size());
    // The band last written to out, [bandStart, out.size()).
    std::size_t bandStart = 0;
    for (std::size_t i = 0; i < banded.size();) {
        // The row of rectangles sharing banded[i]'s top and bottom.
        std::size_t end = i + 1;
        while (end < banded.size() && banded[end].top == banded[i].top && banded[end].bottom == banded[i].bottom)
            ++end;
        const std::size_t count = end - i;
        // The first test fails only while out is empty; equal counts keep std::equal from reading
        // past the end of out.
        const bool continues = bandStart < out.size() && out.size() - bandStart == count &&
            out[bandStart].bottom == banded[i].top &&
            std::equal(banded.begin() + std::ptrdiff_t(i), banded.begin() + std::ptrdiff_t(end),
                out.begin() + std::ptrdiff_t(bandStart),
                [](const Rect& a, const Rect& b) { return a.left == b.left && a.right == b.right; });
        if (continues) {
            // Rows 0-1 and 1-2 spanning columns 3-9 become one rectangle 0-2, whose new bottom a
            // row starting at 2 can then match.
            for (std::size_t k = bandStart; k < out.size(); ++k)
                out[k].bottom = banded[i].bottom;
        } else {
            bandStart = out.size();
            out.insert(out.end(), banded.begin() + std::ptrdiff_t(i), banded.begin() + std::ptrdiff_t(end));
        }
        i = end;
    }
    return out;
}

} // namespace raster
