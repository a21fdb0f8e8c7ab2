#pragma once

#include "platform/text/GlyphSource.h"

#include <map>
#include <memory>
#include <string>

namespace e2e_win32 {

// A glyph source on GDI for the end-to-end tests alone, until the program's
// own lands: one face per font (no fallback faces, no shaping beyond the
// character map, advances summed), glyphs rendered by GetGlyphOutlineW in
// 65 levels of grey.
class TestGlyphs final : public text::GlyphSource {
public:
    TestGlyphs();
    ~TestGlyphs() override;

    text::LineMetrics lineMetrics(const text::Font& font, double scale) override;
    std::optional<text::LaidOutLine> layOutLine(
        std::u16string_view line, const text::Font& font, double scale) override;
    double textWidth(std::u16string_view text, const text::Font& font, double scale) override;
    std::uint64_t generation() const override { return 1; }
    void warn(const std::string& message) override;

    class GdiFace;

private:
    std::shared_ptr<const GdiFace> faceFor(const text::Font& font, double scale);

    std::map<std::string, std::shared_ptr<const GdiFace>> m_faces;
};

} // namespace e2e_win32
