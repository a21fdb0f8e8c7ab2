#pragma once

#include "platform/raster/Region.h"

#include <QRegion>

namespace forms::host {

// The pixels of a window region as a Qt region in the same pixel units: what
// a control window is clipped to, for drawing and for the pointer alike.
QRegion toQRegion(const raster::Region& region);

} // namespace forms::host
