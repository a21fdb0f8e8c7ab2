/*
 * Measures and rasterises glyphs with GDI on behalf of the text layer, which reaches this object
 * through the global glyph source set while it exists. A layout request turns font and scale into
 * a pixel size, takes the matching face from a cache, maps the text to glyph indexes and sets them
 * side by side by their advances. The resulting run shares ownership of its face, so boxes,
 * coverage and font tables can still be asked of it after layout.
 */
#include "tests/e2e_win32/TestGlyphs.h"

#include "platform/win32/System.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace e2e_win32 {

namespace {

// GetGlyphOutlineW requires a matrix; each entry is a fraction followed by a whole part, so {0, 1}
// is 1.0 and outlines keep their size.
constexpr MAT2 Identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

} // namespace

// Owns a memory device context with its font selected for its whole life; the glyph and table
// queries depend on that selection.
class TestGlyphs::GdiFace final : public text::Face {
public:
    GdiFace(const text::Font& font, std::int32_t pixels)
        : m_pixels(pixels)
    {
        const std::wstring name(font.name.begin(), font.name.end());
        m_family = win32::toUtf8(name);
        // Composed like the cache key in faceFor: 16 pixels, weight 700 and italic end in
        // "|16|700i".
        m_key = m_family + "|" + std::to_string(pixels) + "|" + std::to_string(font.weight) + (font.italic ? "i" : "");
        m_dc = ::CreateCompatibleDC(nullptr);
        // A negative height asks for the em, not the cell, in pixels.
        m_font = ::CreateFontW(-pixels, 0, 0, 0, font.weight ? font.weight : FW_NORMAL, font.italic, FALSE, FALSE,
            DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, name.c_str());
        if (!m_dc || !m_font)
            throw std::runtime_error("no GDI font " + m_family);
        ::SelectObject(m_dc, m_font);
        ::GetTextMetricsW(m_dc, &m_metrics);
    }
    // The context goes first, so the font is no longer selected anywhere when it is deleted.
    ~GdiFace() override
    {
        ::DeleteDC(m_dc);
        ::DeleteObject(m_font);
    }

    const std::string& key() const override { return m_key; }
    std::string familyName() const override { return m_family; }
    double pixelSize() const override { return m_pixels; }
    std::vector<std::uint32_t> glyphIndexes(std::u16string_view text) const override
    {
        std::vector<WORD> words(text.size());
        ::GetGlyphIndicesW(m_dc, reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), words.data(),
            GGI_MARK_NONEXISTING_GLYPHS);
        std::vector<std::uint32_t> glyphs;
        // GDI marks characters the font lacks with 0xFFFF; they become index 0, the font's
        // missing-glyph shape.
        for (WORD w : words)
            glyphs.push_back(w == 0xFFFF ? 0 : w);
        return glyphs;
    }
    text::GlyphBox boundingBox(std::uint32_t glyph) const override
    {
        GLYPHMETRICS m{};
        const DWORD size =
            ::GetGlyphOutlineW(m_dc, glyph, GGO_GRAY8_BITMAP | GGO_GLYPH_INDEX, &m, 0, nullptr, &Identity);
        if (size == GDI_ERROR || size == 0)
            return {};
        const double left = m.gmptGlyphOrigin.x;
        // GDI measures the origin upwards from the baseline, while the box grows downwards. Origin
        // (1, 12) with an 8 by 12 black box gives left 1, top -12, right 9, bottom 0.
        const double top = -m.gmptGlyphOrigin.y;
        return {left, top, left + m.gmBlackBoxX, top + m.gmBlackBoxY};
    }
    // The cell is relative to the glyph's origin on the baseline. Parts of the glyph outside it
    // are cut off, and a glyph without a bitmap, such as a space, leaves the image as constructed.
    text::CoverageImage coverage(std::uint32_t glyph, raster::Rect cell) const override
    {
        text::CoverageImage image(std::int32_t(cell.width()), std::int32_t(cell.height()));
        GLYPHMETRICS m{};
        const DWORD size =
            ::GetGlyphOutlineW(m_dc, glyph, GGO_GRAY8_BITMAP | GGO_GLYPH_INDEX, &m, 0, nullptr, &Identity);
        if (size == GDI_ERROR || size == 0)
            return image;
        std::vector<std::uint8_t> grey(size);
        ::GetGlyphOutlineW(m_dc, glyph, GGO_GRAY8_BITMAP | GGO_GLYPH_INDEX, &m, size, grey.data(), &Identity);
        // Bitmap rows are padded to four bytes: a width of 5 has a stride of 8.
        const std::size_t stride = (m.gmBlackBoxX + 3) / 4 * 4;
        for (UINT y = 0; y < m.gmBlackBoxY; ++y) {
            for (UINT x = 0; x < m.gmBlackBoxX; ++x) {
                const std::int32_t ix = m.gmptGlyphOrigin.x + std::int32_t(x) - cell.left;
                const std::int32_t iy = -m.gmptGlyphOrigin.y + std::int32_t(y) - cell.top;
                // Grey levels run from 0 to 64 and are scaled to 0 to 255 with rounding: 32
                // becomes 128 and 64 becomes 255.
                if (ix >= 0 && iy >= 0 && ix < image.width() && iy < image.height())
                    image.row(iy)[ix] = std::uint8_t((grey[y * stride + x] * 255 + 32) / 64);
            }
        }
        return image;
    }
    std::vector<std::uint8_t> table(std::string_view tag) const override
    {
        if (tag.size() != 4)
            return {};
        // GetFontData wants the first character in the lowest byte, so "cmap" becomes 0x70616D63.
        // The casts to unsigned bytes prevent sign extension.
        const DWORD name = DWORD(std::uint8_t(tag[0])) | DWORD(std::uint8_t(tag[1])) << 8 |
            DWORD(std::uint8_t(tag[2])) << 16 | DWORD(std::uint8_t(tag[3])) << 24;
        const DWORD size = ::GetFontData(m_dc, name, 0, nullptr, 0);
        if (size == GDI_ERROR || size == 0)
            return {};
        std::vector<std::uint8_t> bytes(size);
        ::GetFontData(m_dc, name, 0, bytes.data(), size);
        return bytes;
    }
    // Whole pixels, as GDI moves the pen. A glyph that cannot be measured counts as 0, so the next
    // one starts at the same place.
    double advance(std::uint32_t glyph) const
    {
        GLYPHMETRICS m{};
        if (::GetGlyphOutlineW(m_dc, glyph, GGO_METRICS | GGO_GLYPH_INDEX, &m, 0, nullptr, &Identity) == GDI_ERROR)
            return 0;
        return m.gmCellIncX;
    }
    const TEXTMETRICW& metrics() const { return m_metrics; }

private:
    std::int32_t m_pixels;
    std::string m_family;
    std::string m_key;
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    TEXTMETRICW m_metrics{};
};

TestGlyphs::TestGlyphs() { text::setGlyphSource(this); }

// Clears the source whatever it is by then, so a second instance alive at the same time would lose
// its registration too.
TestGlyphs::~TestGlyphs() { text::setGlyphSource(nullptr); }

std::shared_ptr<const TestGlyphs::GdiFace> TestGlyphs::faceFor(const text::Font& font, double scale)
{
    const std::int32_t pixels = text::pixelSize(font, scale);
    const std::string key = win32::toUtf8(std::wstring(font.name.begin(), font.name.end())) + "|" +
        std::to_string(pixels) + "|" + std::to_string(font.weight) + (font.italic ? "i" : "");
    // Scales that round to the same pixel size share a face. If constructing one throws, the entry
    // stays null and the next call tries again.
    auto& face = m_faces[key];
    if (!face)
        face = std::make_shared<const GdiFace>(font, pixels);
    return face;
}

text::LineMetrics TestGlyphs::lineMetrics(const text::Font& font, double scale)
{
    // The reference outlives the temporary pointer because the cache keeps the face alive.
    const TEXTMETRICW& m = faceFor(font, scale)->metrics();
    return {double(m.tmAscent), double(m.tmHeight + m.tmExternalLeading)};
}

std::optional<text::LaidOutLine> TestGlyphs::layOutLine(std::u16string_view line, const text::Font& font, double scale)
{
    const std::shared_ptr<const GdiFace> face = faceFor(font, scale);
    text::LaidOutLine laidOut;
    laidOut.ascent = face->metrics().tmAscent;
    text::GlyphRun run{face, {}};
    double x = 0;
    for (std::uint32_t glyph : face->glyphIndexes(line)) {
        run.glyphs.push_back({glyph, x, laidOut.ascent});
        x += face->advance(glyph);
    }
    laidOut.width = x;
    laidOut.runs.push_back(std::move(run));
    return laidOut;
}

double TestGlyphs::textWidth(std::u16string_view text, const text::Font& font, double scale)
{
    // Dereferencing needs no check, since layOutLine either returns a line or throws.
    return layOutLine(text, font, scale)->width;
}

void TestGlyphs::warn(const std::string& message) { std::fprintf(stderr, "test glyphs: %s\n", message.c_str()); }

} // namespace e2e_win32
