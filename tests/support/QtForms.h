#pragma once

#include "backends/qt/forms/QtValues.h"
#include "platform/forms/FormBody.h"
#include "platform/text/TextMask.h"

#include <QImage>
#include <QRegion>

// The forms' pixels and shapes as Qt's types, for the tests of the Qt backend.
namespace test_support {

// A copy of the form's composed picture (device pixels, RGB32).
inline QImage frameOf(const forms::FormBody& form) { return forms::toQImage(form.frame()).copy(); }

// The pixels the form draws, with a colour key (device pixels).
inline QRegion shapeOf(const forms::FormBody& form) { return forms::toQRegion(form.shape()); }

// A copy of a caption's coverage (Alpha8).
inline QImage coverageOf(const text::CoverageImage& mask)
{
    return QImage(mask.bits(), mask.width(), mask.height(), qsizetype(mask.stride()), QImage::Format_Alpha8).copy();
}

inline QString toQString(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace test_support
