/*
 * Turns a Font block into a text::Font by starting from the font's defaults and overwriting them
 * key by key, after the block's kind, its lack of children and its key names have been checked.
 */
#include "platform/design/FontBlock.h"

#include "platform/runtime/Utf8.h"

#include <cmath>
#include <string>

namespace forms {

namespace {

constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;

} // namespace

text::Font fontFromBlock(const DesignNode& block)
{
    if (!block.isKind("Font"))
        block.fail(block.line(), block.name(), "expected a Font block, found a " + block.kind() + " block");
    if (!block.children().empty()) {
        const DesignNode& child = block.children().front();
        child.fail(child.line(), child.name(), "a font holds no blocks");
    }
    block.expectOnlyKeys({"Name", "Size", "Weight", "Bold", "Italic", "Underline", "Strikethrough", "Charset"});
    text::Font font;
    if (block.has("Name"))
        font.name = runtime::utf8::toUtf16(block.text("Name"));
    const double size = block.number("Size", font.size);
    // With Size left out this tests the default size, so that default must stay in range: the
    // failure branch uses the stored value's line and text.
    if (!(std::isfinite(size) && size > 0 && size <= text::MaxPoints)) {
        const DesignValue* v = block.find("Size");
        block.fail(v->line, "Size",
            v->written + " is not a font size in points (above 0, at most " +
                std::to_string(static_cast<int>(text::MaxPoints)) + ')');
    }
    font.size = static_cast<float>(size);
    // Refused even where the two agree, as with Weight = 700 and Bold = True.
    if (block.has("Weight") && block.has("Bold")) {
        block.fail(block.find("Bold")->line, "Bold", "give either Weight or Bold, not both");
    }
    // Bold = False sets 400 outright, whatever the default weight is; only without Bold does
    // Weight or the default count.
    if (block.has("Bold"))
        font.weight = block.boolean("Bold", false) ? BoldWeight : RegularWeight;
    else
        font.weight = static_cast<std::int16_t>(block.intInRange("Weight", font.weight, 0, 1000));
    font.italic = block.boolean("Italic", font.italic);
    font.underline = block.boolean("Underline", font.underline);
    font.strikethrough = block.boolean("Strikethrough", font.strikethrough);
    font.charset = static_cast<std::int16_t>(block.intInRange("Charset", font.charset, 0, 255));
    return font;
}

} // namespace forms
