#pragma once

#include "platform/compose/FrameComposer.h"
#include "platform/control/SystemColour.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Rect.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QString>

#include <span>
#include <string_view>
#include <vector>

namespace forms {

// Opaque 0xAARRGGBB as Qt's images hold it. A system colour is translated the
// same way the drawing surfaces translate it, so a label, a form and a button
// given the same system colour paint the same pixels.
inline QRgb toQRgb(raster::Colour colour)
{
    const raster::Colour plain = control::resolveSystemColour(colour);
    return qRgb(plain.red(), plain.green(), plain.blue());
}

inline QRect toQRect(raster::Rect rect) { return QRect(rect.left, rect.top, int(rect.width()), int(rect.height())); }

inline raster::Rect fromQRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// Rectangles already in the banded form a region keeps (rows top to bottom,
// left to right within a row, none overlapping), as the composer gives them.
inline QRegion toQRegion(std::span<const raster::Rect> banded)
{
    std::vector<QRect> rects;
    rects.reserve(banded.size());
    for (const raster::Rect& r : banded)
        rects.push_back(toQRect(r));
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

// The pixels themselves, not a copy: valid while the view is.
inline QImage toQImage(const compose::PixelView& view)
{
    if (!view.bits)
        return {};
    return QImage(reinterpret_cast<const uchar*>(view.bits), view.width, view.height, qsizetype(view.stride) * 4,
        QImage::Format_RGB32);
}

// The runtime's texts are UTF-8.
inline QString toQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace forms
