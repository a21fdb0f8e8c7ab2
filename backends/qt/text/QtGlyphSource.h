#pragma once

#include "backends/qt/text/QtCaptionPainter.h"
#include "platform/text/GlyphSource.h"

#include <memory>

namespace text {

// The glyph source on Qt's font engine: fonts resolved by toQFont (the
// buttons' face mapping), lines shaped by QTextLayout, glyphs rendered from
// QRawFont. Needs a QGuiApplication (or QApplication) before its first answer,
// as toQFont does (std::runtime_error without one); forgets what it resolved
// whenever the application's fonts change.
class QtGlyphSource final : public GlyphSource {
public:
    // Glyphs wider than this many pixels are filled from their outlines: the
    // font engine's rasteriser keeps the cells of one pixel row in a fixed
    // pool of some 680, a row of a wider glyph can overflow it, and the engine
    // then reads the bitmap it failed to make. No width upsets the outlines.
    static constexpr int MaxRasterWidth = 256;

    QtGlyphSource();
    ~QtGlyphSource() override;
    QtGlyphSource(const QtGlyphSource&) = delete;
    QtGlyphSource& operator=(const QtGlyphSource&) = delete;

    LineMetrics lineMetrics(const Font& font, double scale) override;
    std::optional<LaidOutLine> layOutLine(std::u16string_view line, const Font& font, double scale) override;
    double textWidth(std::u16string_view text, const Font& font, double scale) override;
    std::uint64_t generation() const override;
    void warn(const std::string& message) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Installs a QtGlyphSource for its lifetime (see InstalledGlyphSource): what
// a program's main holds once its application object exists.
class InstalledQtGlyphSource {
public:
    InstalledQtGlyphSource();
    ~InstalledQtGlyphSource();
    InstalledQtGlyphSource(const InstalledQtGlyphSource&) = delete;
    InstalledQtGlyphSource& operator=(const InstalledQtGlyphSource&) = delete;

private:
    QtGlyphSource m_source;
    InstalledGlyphSource m_installed;
    QtCaptionPainter m_captions;
    InstalledCaptionPainter m_captionsInstalled;
};

} // namespace text
