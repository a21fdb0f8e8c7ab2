/*
 * Turns a stored colour into an opaque pixel value for Qt: a plain colour is unpacked byte by
 * byte, a system colour is looked up in the application's palette at each call.
 */
#include "Colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace forms {

namespace {

constexpr std::uint32_t SystemWindowText = 0x80000008u;
constexpr std::uint32_t SystemButtonText = 0x80000012u;

} // namespace

QRgb Colour::toQRgb() const
{
    if (!isSystemColour())
        return qRgb(red(), green(), blue());
    const QPalette palette = QGuiApplication::palette();
    switch (value) {
    case SystemWindowText:
    case SystemButtonText:
        return palette.color(QPalette::WindowText).rgb();
    default:
        return palette.color(QPalette::Window).rgb();
    }
}

} // namespace forms
