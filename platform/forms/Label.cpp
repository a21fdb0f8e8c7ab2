#include "platform/forms/Label.h"

#include "platform/control/SystemColour.h"
#include "platform/design/DesignNode.h"
#include "platform/design/FontBlock.h"
#include "platform/design/Geometry.h"
#include "platform/forms/QtValues.h"
#include "platform/text/TextMask.h"
#include "platform/text/TextWrap.h"

namespace forms {

Label::Label(const DesignNode& design, double scale)
    : m_name(design.name())
    , m_scale(scale)
{
    design.expectOnlyKeys({"Index", "Left", "Top", "Width", "Height", "Caption", "ForeColor", "BackStyle", "Alignment",
        "Visible", "WordWrap"});
    m_index = design.intInRange("Index", -1, 0, 32767);
    m_rect = toQRect(toPixels(readTwipsRect(design, {1215, 255, 0}), scale));
    m_caption = toQString(design.text("Caption"));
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

void Label::setCaption(const QString& caption)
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
    const QString shown = shownText();
    text::TextMask::Change change = text::TextMask::change(m_mask, utf16(shown), m_font, m_scale);
    setMask(std::move(change.mask));
    // Only the pixels whose coverage changed need composing again: for a
    // ticking clock, the digit that moved on.
    const QRect changed = toQRect(change.changed).translated(m_rect.topLeft()) & m_rect;
    if (m_changed && !changed.isEmpty())
        m_changed(changed);
}

const text::CoverageImage& Label::coverage()
{
    if (!m_mask)
        setMask(text::TextMask::render(utf16(shownText()), m_font, m_scale));
    return *m_mask;
}

const QImage& Label::mask()
{
    const text::CoverageImage& coverage = this->coverage();
    if (m_maskView.isNull()) {
        m_maskView = QImage(coverage.bits(), coverage.width(), coverage.height(),
            static_cast<qsizetype>(coverage.stride()), QImage::Format_Alpha8);
    }
    return m_maskView;
}

compose::TextLayer Label::layer()
{
    const text::CoverageImage& coverage = this->coverage();
    return {fromQRect(m_rect), toQRgb(m_foreColor) | 0xFF000000u,
        {coverage.bits(), coverage.width(), coverage.height(), coverage.stride()}};
}

// The glyph source resolves the font with the face mapping and size rule of
// the buttons' captions, so that a face name such as 宋体 looks the same on a
// label as on a button; when the text is drawn, not when the label is made: a
// face that a form registers at load (the overlay's) must reach the labels
// its design made before.
QString Label::shownText() const
{
    if (!m_wordWrap)
        return m_caption;
    const std::u16string wrapped = text::wrapText(utf16(m_caption), m_font, m_scale, m_rect.width());
    return QString::fromUtf16(wrapped.data(), static_cast<qsizetype>(wrapped.size()));
}

std::u16string_view Label::utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The view of the mask's bits is made only when asked for (mask()), so that a
// tick allocates nothing for it.
void Label::setMask(std::shared_ptr<const text::CoverageImage> mask)
{
    m_mask = std::move(mask);
    m_maskView = QImage();
}

} // namespace forms
