#pragma once

#include "backends/win32/text/GdiCaptionPainter.h"
#include "platform/text/GlyphSource.h"

#include <memory>
#include <string>
#include <vector>

namespace text {

// A caption font's metrics in whole pixels, y down from the baseline, as GDI
// gives them for its first face (GetTextMetricsW, GetOutlineTextMetricsW).
struct CaptionMetrics {
    int ascent = 0;
    int height = 0; // ascent plus descent: a caption's line height
    int underlineTop = 0;
    int underlineHeight = 0;
    int strikeOutTop = 0;
    int strikeOutHeight = 0;
};

// The glyph source on GDI: fonts resolved by resolveFamilies (the face
// mapping the Qt backend uses, with SimSun first among the Song faces where
// the system has it) into fonts of CreateFontIndirectW, the em at pixelSize;
// lines itemised, shaped and placed by Uniscribe, each run in the first face
// of the font's list whose character map has its characters; glyphs rendered
// by GetGlyphOutlineW in 65 levels of grey (never ClearType), scaled to 0..255
// as round(v * 255 / 64). Advances are whole pixels, so a line's pen is
// always a whole number of 1/64 pixel steps. One thread at a time.
//
// GDI tells a process of no font it adds itself: whoever adds or removes a
// font calls fontsChanged(), which moves generation() on and drops every
// font and face resolved before.
class GdiGlyphSource final : public GlyphSource {
public:
    // Throws std::runtime_error when the system gives no device context.
    GdiGlyphSource();
    ~GdiGlyphSource() override;
    GdiGlyphSource(const GdiGlyphSource&) = delete;
    GdiGlyphSource& operator=(const GdiGlyphSource&) = delete;

    LineMetrics lineMetrics(const Font& font, double scale) override;
    std::optional<LaidOutLine> layOutLine(std::u16string_view line, const Font& font, double scale) override;
    double textWidth(std::u16string_view text, const Font& font, double scale) override;
    std::uint64_t generation() const override;
    // To standard error.
    void warn(const std::string& message) override;

    void fontsChanged();
    // The families the font is drawn with, first choice first (see
    // text::fontFamilies).
    std::vector<std::u16string> families(const Font& font);
    CaptionMetrics captionMetrics(const Font& font, double scale);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Every GdiGlyphSource of the process learns of a font the process added or
// removed (fontsChanged), the labels' and the captions' alike.
void gdiFontsChanged();

// Installs a GdiGlyphSource for its lifetime (see InstalledGlyphSource).
class InstalledGdiGlyphSource {
public:
    InstalledGdiGlyphSource();
    ~InstalledGdiGlyphSource();
    InstalledGdiGlyphSource(const InstalledGdiGlyphSource&) = delete;
    InstalledGdiGlyphSource& operator=(const InstalledGdiGlyphSource&) = delete;

    GdiGlyphSource& source() { return m_source; }

private:
    GdiGlyphSource m_source;
    InstalledGlyphSource m_installed;
    GdiCaptionPainter m_captions;
    InstalledCaptionPainter m_captionsInstalled;
};

} // namespace text
