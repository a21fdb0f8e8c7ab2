#pragma once

#include "backends/qt/forms/PointerSource.h"

#include <memory>

namespace forms::host {

// The source the program's hosts share while any of them holds it: one that
// follows the X server's pointer events on X11, one that asks Qt everywhere
// else.
std::shared_ptr<PointerSource> sharedPointerSource();

} // namespace forms::host
