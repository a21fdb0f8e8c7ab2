#include "platform/forms/Label.h"

#include "platform/control/SystemColour.h"
#include "platform/design/DesignNode.h"
#include "platform/design/FontBlock.h"
#include "platform/design/Geometry.h"
#include "platform/raster/Image.h"
#include "platform/runtime/Utf8.h"
#include "platform/text/TextWrap.h"

namespace forms {

Label::Label(const DesignNode& design, double scale)
    : m_name(design.name())
    , m_scale(scale)
{
    design.expectOnlyKeys({"Index", "Left", "Top", "Width", "Height", "Caption", "ForeColor", "BackStyle", "Alignment",
        "Visible", "WordWrap"});
    m_index = design.intInRange("Index", -1, 0, 32767);
    m_rect = toPixels(readTwipsRect(design, {1215, 255, 0}), scale);
    m_caption = design.text("Caption");
    m_foreColor = raster::Colour(design.uint32("ForeColor", control::SystemButtonText.value()));
    // Only the transparent, left-aligned kind is drawn so far; the keys are
    // checked so that a design asking for another is not silently drawn wrong.
    design.intInRange("BackStyle", 0, 0, 0);
    design.intInRange("Alignment", 0, 0, 0);
    m_visible = design.boolean("Visible", true);
    m_wordWrap = design.boolean("WordWrap", false);
    if (const DesignNode* font = design.child("Font"))
        m_font = fontFromBlock(*font);
}

void Label::setCaption(const std::string& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (!m_mask) {
        // Never drawn yet: it will be rendered when the form is composed.
        if (m_changed)
            m_changed(m_rect);
        return;
    }
    text::TextMask::Change change = text::TextMask::change(m_mask, shownText(), m_font, m_scale);
    m_mask = std::move(change.mask);
    // Only the pixels whose coverage changed need composing again: for a
    // ticking clock, the digit that moved on.
    const raster::Rect changed = change.changed.translated(m_rect.left, m_rect.top).intersected(m_rect);
    if (m_changed && !changed.isEmpty())
        m_changed(changed);
}

// The face is resolved when the text is drawn, not when the label is made: a
// face that a form registers at load (the overlay's) must reach the labels
// its design made before. The face mapping and size rule are the buttons'
// captions', so that a face name such as 宋体 looks the same on a label as on
// a button.
const text::CoverageImage& Label::mask()
{
    if (!m_mask)
        m_mask = text::TextMask::render(shownText(), m_font, m_scale);
    return *m_mask;
}

compose::TextLayer Label::layer()
{
    const text::CoverageImage& coverage = mask();
    return {m_rect, raster::toPixel(control::resolveSystemColour(m_foreColor)),
        {coverage.bits(), coverage.width(), coverage.height(), coverage.stride()}};
}

std::u16string Label::shownText() const
{
    std::u16string text = runtime::utf8::toUtf16(m_caption);
    return m_wordWrap ? text::wrapText(text, m_font, m_scale, std::int32_t(m_rect.width())) : text;
}

} // namespace forms
