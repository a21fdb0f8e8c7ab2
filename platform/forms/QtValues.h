#pragma once

#include "platform/control/SystemColour.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Rect.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <string_view>

namespace forms {

// Opaque 0xAARRGGBB as Qt's images hold it. A system colour is translated the
// same way the drawing surfaces translate it, so a label, a form and a button
// given the same system colour paint the same pixels.
inline QRgb toQRgb(raster::Colour colour)
{
    const raster::Colour plain = control::resolveSystemColour(colour);
    return qRgb(plain.red(), plain.green(), plain.blue());
}

inline QRect toQRect(raster::Rect rect)
{
    return QRect(rect.left, rect.top, int(rect.width()), int(rect.height()));
}

// The runtime's texts are UTF-8.
inline QString toQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace forms
