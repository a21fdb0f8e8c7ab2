#pragma once

#include "platform/compose/FrameComposer.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Rect.h"
#include "platform/text/Font.h"
#include "platform/text/TextMask.h"

#include <functional>
#include <memory>
#include <string>

namespace forms {

class DesignNode;

// A windowless text control: drawn by its form, transparent background,
// left-aligned, one line per line break of its caption, clipped to its
// rectangle. Its text is rendered once per change of the caption into a
// coverage mask (text::TextMask), and the form composites that mask in the
// fore colour. With WordWrap = True in its design, lines wider than the label
// are also broken to fit its width (text::wrapText). Captions are UTF-8.
class Label {
public:
    // rect: device pixels within the form.
    Label(const DesignNode& design, double scale);

    const std::string& name() const { return m_name; }
    // Index within its control array; -1 for a label that is not in one.
    int index() const { return m_index; }

    const std::string& caption() const { return m_caption; }
    void setCaption(const std::string& caption);

    raster::Colour foreColor() const { return m_foreColor; }
    const text::Font& font() const { return m_font; }
    double scale() const { return m_scale; }
    raster::Rect rect() const { return m_rect; }
    bool isVisible() const { return m_visible; }

    // The caption's anti-aliased coverage, from the label's top-left corner;
    // it may reach past the label, which clips it.
    const text::CoverageImage& mask();
    // The caption to compose: its mask in the fore colour, in the label.
    compose::TextLayer layer();

    // Called after every change that alters what the label shows, with the
    // part of the form (device pixels) that changed.
    void setChangeHandler(std::function<void(raster::Rect)> handler) { m_changed = std::move(handler); }

private:
    std::u16string shownText() const;

    std::string m_name;
    int m_index = -1;
    std::string m_caption;
    raster::Colour m_foreColor;
    double m_scale;
    text::Font m_font;
    raster::Rect m_rect;
    bool m_visible = true;
    bool m_wordWrap = false;
    std::shared_ptr<const text::CoverageImage> m_mask;
    std::function<void(raster::Rect)> m_changed;
};

} // namespace forms
