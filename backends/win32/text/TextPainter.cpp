#include "backends/win32/text/GdiCaptionPainter.h"
#include "backends/win32/text/GdiGlyphSource.h"
#include "platform/text/Lines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

// The buttons' captions on GDI, through a glyph source of their own (the
// labels' is whichever the program installs): each glyph's grey coverage,
// placed as the line's layout places it, blended over the image in its
// stored values as the Qt backend's layer is.
namespace text {

namespace {

GdiGlyphSource& captionSource()
{
    static GdiGlyphSource source;
    return source;
}

struct Glyph {
    CoverageImage coverage;
    std::int32_t left = 0;
    std::int32_t top = 0;
};

// Glyphs by face and index, rendered once: a caption is drawn redraw after
// redraw. Dropped with the source's faces when fonts change.
const Glyph& glyphOf(const Face& face, std::uint32_t index)
{
    static std::map<std::pair<std::string, std::uint32_t>, Glyph> glyphs;
    static std::uint64_t generation = 0;
    if (generation != captionSource().generation()) {
        glyphs.clear();
        generation = captionSource().generation();
    }
    const auto key = std::make_pair(face.key(), index);
    const auto found = glyphs.find(key);
    if (found != glyphs.end())
        return found->second;
    Glyph glyph;
    const GlyphBox box = face.boundingBox(index);
    if (!box.isEmpty()) {
        const raster::Rect cell = box.cell();
        glyph.coverage = face.coverage(index, cell);
        glyph.left = cell.left;
        glyph.top = cell.top;
    }
    return glyphs.emplace(key, std::move(glyph)).first->second;
}

// x times a / 255, rounded as the Qt backend's layer rounds it: t = x * a,
// then (t + t / 256 + 128) / 256.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    const std::uint32_t t = x * a;
    return (t + (t >> 8) + 0x80u) >> 8;
}

// A pixel under coverage a: colour * a / 255 + pixel * (255 - a) / 255 in
// the stored values, each term rounded as byteMul rounds it.
raster::Colour blend(raster::Colour colour, raster::Colour pixel, std::uint32_t a)
{
    const auto channel = [a](std::uint8_t c, std::uint8_t p) {
        return static_cast<std::uint8_t>(byteMul(c, a) + byteMul(p, 255 - a));
    };
    return raster::rgb(channel(colour.red(), pixel.red()), channel(colour.green(), pixel.green()),
        channel(colour.blue(), pixel.blue()));
}

// Coverage over the image's area, each pixel the most any glyph or stroke
// gives it.
class Layer {
public:
    explicit Layer(const raster::Image& image)
        : m_coverage(image.width(), image.height())
    {
    }

    void add(const CoverageImage& coverage, std::int64_t left, std::int64_t top)
    {
        for (std::int32_t y = 0; y < coverage.height(); ++y) {
            const std::int64_t row = top + y;
            if (row < 0 || row >= m_coverage.height())
                continue;
            for (std::int32_t x = 0; x < coverage.width(); ++x) {
                const std::int64_t column = left + x;
                if (column < 0 || column >= m_coverage.width())
                    continue;
                std::uint8_t& to = m_coverage.row(static_cast<std::int32_t>(row))[column];
                to = std::max(to, coverage.row(y)[x]);
            }
        }
    }

    void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
    {
        for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(bottom, m_coverage.height());
             ++y) {
            for (std::int64_t x = std::max<std::int64_t>(left, 0);
                 x < std::min<std::int64_t>(right, m_coverage.width()); ++x)
                m_coverage.row(static_cast<std::int32_t>(y))[x] = 255;
        }
    }

    void blendOnto(raster::Image& image, raster::Colour colour) const
    {
        for (std::int32_t y = 0; y < m_coverage.height(); ++y) {
            for (std::int32_t x = 0; x < m_coverage.width(); ++x) {
                const std::uint8_t a = m_coverage.row(y)[x];
                if (a != 0)
                    image.setPixel(x, y, blend(colour, image.pixel(x, y), a));
            }
        }
    }

private:
    CoverageImage m_coverage;
};

} // namespace

std::vector<std::u16string> GdiCaptionPainter::families(const Font& font) { return captionSource().families(font); }

TextExtent GdiCaptionPainter::measure(const Font& font, std::u16string_view text)
{
    GdiGlyphSource& source = captionSource();
    const CaptionMetrics metrics = source.captionMetrics(font, 1.0);
    TextExtent extent;
    std::int32_t lines = 0;
    forEachLine(text, [&](std::u16string_view line) {
        ++lines;
        if (!line.empty())
            extent.width =
                std::max(extent.width, static_cast<std::int32_t>(std::lround(source.textWidth(line, font, 1.0))));
    });
    extent.height = metrics.height * lines;
    return extent;
}

void GdiCaptionPainter::draw(raster::Image& image, const Font& font, std::int32_t x, std::int32_t y,
    raster::Colour colour, std::u16string_view text)
{
    GdiGlyphSource& source = captionSource();
    const CaptionMetrics metrics = source.captionMetrics(font, 1.0);
    if (image.width() == 0 || image.height() == 0 || text.find_first_not_of(u"\r\n") == std::u16string_view::npos)
        return;
    Layer layer(image);
    std::int64_t top = y;
    forEachLine(text, [&](std::u16string_view line) {
        // A line over a line height off the image leaves no ink on it.
        if (!line.empty() && top + 2 * metrics.height > 0 && top - metrics.height < image.height()) {
            const std::optional<LaidOutLine> laidOut = source.layOutLine(line, font, 1.0);
            const std::int64_t baseline = top + metrics.ascent;
            if (laidOut) {
                // Every face on the caption font's baseline.
                for (const GlyphRun& run : laidOut->runs) {
                    for (const PositionedGlyph& g : run.glyphs) {
                        const Glyph& glyph = glyphOf(*run.face, g.glyph);
                        layer.add(glyph.coverage, x + std::lround(g.x) + glyph.left,
                            baseline + std::lround(g.y - laidOut->ascent) + glyph.top);
                    }
                }
                const std::int64_t right = x + std::lround(laidOut->width);
                if (font.underline) {
                    layer.fill(x, baseline + metrics.underlineTop, right,
                        baseline + metrics.underlineTop + metrics.underlineHeight);
                }
                if (font.strikethrough) {
                    layer.fill(x, baseline + metrics.strikeOutTop, right,
                        baseline + metrics.strikeOutTop + metrics.strikeOutHeight);
                }
            }
        }
        top += metrics.height;
    });
    layer.blendOnto(image, colour);
}

} // namespace text
