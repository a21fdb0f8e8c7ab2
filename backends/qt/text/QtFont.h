#pragma once

#include "platform/text/Font.h"

#include <QFont>

namespace text {

// The toolkit font that drawText and measureText use (scale 1), for forms code
// that draws text of its own (labels) with the same face mapping, at the
// pixel size of the form's scale (pixelSize). Throws as pixelSize does, and
// std::runtime_error as fontFamilies does.
QFont toQFont(const Font& font, double scale = 1.0);

} // namespace text
