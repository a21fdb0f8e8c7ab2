#include "platform/design/FontBlock.h"

#include <cmath>

namespace forms {

namespace {

constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;

} // namespace

text::Font fontFromBlock(const DesignNode& block)
{
    if (!block.isKind(u"Font"))
        block.fail(
            block.line(), block.name(), QStringLiteral("expected a Font block, found a %1 block").arg(block.kind()));
    if (!block.children().empty()) {
        const DesignNode& child = block.children().front();
        child.fail(child.line(), child.name(), QStringLiteral("a font holds no blocks"));
    }
    block.expectOnlyKeys({u"Name", u"Size", u"Weight", u"Bold", u"Italic", u"Underline", u"Strikethrough", u"Charset"});
    text::Font font;
    font.name = block.text(u"Name", QString::fromStdU16String(font.name)).toStdU16String();
    const double size = block.number(u"Size", font.size);
    if (!(std::isfinite(size) && size > 0 && size <= text::MaxPoints)) {
        const DesignValue* v = block.find(u"Size");
        block.fail(v->line, QStringLiteral("Size"),
            QStringLiteral("%1 is not a font size in points (above 0, at most %2)")
                .arg(v->written)
                .arg(text::MaxPoints));
    }
    font.size = static_cast<float>(size);
    if (block.has(u"Weight") && block.has(u"Bold")) {
        block.fail(
            block.find(u"Bold")->line, QStringLiteral("Bold"), QStringLiteral("give either Weight or Bold, not both"));
    }
    if (block.has(u"Bold"))
        font.weight = block.boolean(u"Bold", false) ? BoldWeight : RegularWeight;
    else
        font.weight = static_cast<std::int16_t>(block.intInRange(u"Weight", font.weight, 0, 1000));
    font.italic = block.boolean(u"Italic", font.italic);
    font.underline = block.boolean(u"Underline", font.underline);
    font.strikethrough = block.boolean(u"Strikethrough", font.strikethrough);
    font.charset = static_cast<std::int16_t>(block.intInRange(u"Charset", font.charset, 0, 255));
    return font;
}

} // namespace forms
