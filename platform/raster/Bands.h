#pragma once

#include "platform/raster/Rect.h"

#include <span>
#include <vector>

namespace raster {

// A region in banded form (rows of rectangles top to bottom, left to right
// within a row, none overlapping), with every row that holds exactly the
// spans of the row just above it, and touches it, folded into that one: the
// same pixels in as few rectangles as the banded form allows. A window
// system clips and hit-tests against every rectangle of a shape, so a shape
// handed over a pixel row at a time costs it many times more.
std::vector<Rect> coalesceBands(std::span<const Rect> banded);

} // namespace raster
