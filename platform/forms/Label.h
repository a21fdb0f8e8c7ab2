#pragma once

#include "platform/compose/FrameComposer.h"
#include "platform/raster/Colour.h"
#include "platform/text/CoverageImage.h"
#include "platform/text/Font.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace forms {

class DesignNode;

// A windowless text control: drawn by its form, transparent background,
// left-aligned, one line per line break of its caption, clipped to its
// rectangle. Its text is rendered once per change of the caption into a
// coverage mask, and the form composites that mask in the fore colour. With
// WordWrap = True in its design, lines wider than the label are also broken
// to fit its width (wrapText).
class Label {
public:
    // rect: device pixels within the form.
    Label(const DesignNode& design, double scale);

    const std::string& name() const { return m_name; }
    // Index within its control array; -1 for a label that is not in one.
    int index() const { return m_index; }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

    raster::Colour foreColor() const { return m_foreColor; }
    const text::Font& font() const { return m_font; }
    QRect rect() const { return m_rect; }
    bool isVisible() const { return m_visible; }

    // The caption's anti-aliased coverage (TextMask), from the label's
    // top-left corner; it may reach past the label, which clips it.
    const QImage& mask();
    // The caption to compose: its mask in the fore colour, in the label.
    compose::TextLayer layer();

    // Called after every change that alters what the label shows, with the
    // part of the form (device pixels) that changed.
    void setChangeHandler(std::function<void(const QRect&)> handler) { m_changed = std::move(handler); }

private:
    QString shownText() const;
    const text::CoverageImage& coverage();
    static std::u16string_view utf16(const QString& text);
    void setMask(std::shared_ptr<const text::CoverageImage> mask);

    std::string m_name;
    int m_index = -1;
    QString m_caption;
    raster::Colour m_foreColor;
    double m_scale;
    text::Font m_font;
    QRect m_rect;
    bool m_visible = true;
    bool m_wordWrap = false;
    std::shared_ptr<const text::CoverageImage> m_mask;
    QImage m_maskView; // of m_mask's bits, null until mask() asks
    std::function<void(const QRect&)> m_changed;
};

} // namespace forms
