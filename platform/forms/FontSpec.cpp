/*
 * Reads a font block into a FontSpec and makes a QFont from one. Each read passes the member's
 * present value as its fallback, so a key the block leaves out keeps the default.
 */
#include "platform/forms/FontSpec.h"

#include "platform/forms/DesignNode.h"
#include "platform/raster/Units.h"

#include <cmath>

namespace forms {

namespace {

constexpr double MaxPoints = 2048;

} // namespace

FontSpec FontSpec::fromDesign(const DesignNode& font)
{
    font.expectOnlyKeys({u"Name", u"Size", u"Bold", u"Italic", u"Underline", u"Strikethrough", u"Charset"});
    FontSpec spec;
    spec.name = font.text(u"Name", spec.name);
    spec.size = font.number(u"Size", spec.size);
    // Written as a negated range so that NaN is refused too. The default size passes, so a failure
    // means the key is present and find has a value to report.
    if (!(spec.size > 0 && spec.size <= MaxPoints)) {
        const DesignValue* v = font.find(u"Size");
        font.fail(v->line, QStringLiteral("Size"),
            QStringLiteral("%1 is not a font size in points (above 0, at most %2)").arg(v->written).arg(MaxPoints));
    }
    spec.bold = font.boolean(u"Bold", spec.bold);
    spec.italic = font.boolean(u"Italic", spec.italic);
    spec.underline = font.boolean(u"Underline", spec.underline);
    spec.strikethrough = font.boolean(u"Strikethrough", spec.strikethrough);
    spec.charset = font.intInRange(u"Charset", spec.charset, 0, 255);
    return spec;
}

QFont FontSpec::toQFont(double scale) const
{
    QFont font(name);
    // Qt does not accept a pixel size of 0, so a tiny size at a small scale is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(raster::pointsToPixels(size, scale)))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikethrough);
    return font;
}

} // namespace forms
