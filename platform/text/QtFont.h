#pragma once

#include "platform/text/Font.h"

#include <QFont>

namespace text {

// The toolkit font that drawText and measureText use, for forms code that
// draws text of its own (labels) with the same face mapping and pixel size.
QFont toQFont(const Font& font);

} // namespace text
