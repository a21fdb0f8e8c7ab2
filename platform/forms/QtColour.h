#pragma once

#include "platform/control/SystemColour.h"
#include "platform/raster/Colour.h"

#include <QRgb>

namespace forms {

// Opaque 0xAARRGGBB as Qt's images hold it. A system colour is translated the
// same way the drawing surfaces translate it, so a label, a form and a button
// given the same system colour paint the same pixels.
inline QRgb toQRgb(raster::Colour colour)
{
    const raster::Colour plain = control::resolveSystemColour(colour);
    return qRgb(plain.red(), plain.green(), plain.blue());
}

} // namespace forms
