#include "platform/text/TextMask.h"

#include "platform/text/FontTable.h"
#include "platform/text/Lines.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace text {

namespace {

struct Glyph {
    CoverageImage coverage;
    // The image's top-left corner from the glyph's origin.
    std::int32_t left = 0;
    std::int32_t top = 0;
};

// One face's glyphs by index. Node-based: a glyph stays where it is while
// others are added, so the pointers a caption's placement holds stay valid.
using FaceGlyphs = std::unordered_map<std::uint32_t, Glyph>;

// A glyph's coverage with its image's top-left corner at (x, y) in the mask.
struct Placed {
    const Glyph* glyph;
    std::int32_t x;
    std::int32_t y;
    raster::Rect cell() const { return {x, y, x + glyph->coverage.width(), y + glyph->coverage.height()}; }
    bool operator==(const Placed& other) const = default;
};

// The smallest rectangle holding both; an empty rectangle holds nothing.
raster::Rect united(raster::Rect a, raster::Rect b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

raster::Rect intersected(raster::Rect a, raster::Rect b)
{
    const raster::Rect both = a.intersected(b);
    return both.isEmpty() ? raster::Rect{} : both;
}

// The mask of one caption in one font, and the mask it was drawn from.
struct Entry {
    std::u16string caption;
    Font font;
    double scale = 1;
    std::shared_ptr<const CoverageImage> mask;
    std::vector<Placed> placed;
    // Compared by owner, so a mask that has since gone is never taken for a
    // new one at the same address.
    std::weak_ptr<const CoverageImage> base;
    raster::Rect changed;
};

bool sameMask(const std::weak_ptr<const CoverageImage>& kept, const std::shared_ptr<const CoverageImage>& mask)
{
    return !kept.owner_before(mask) && !mask.owner_before(kept);
}

// --- Which glyphs can start a rule of the font's layout tables -------------

constexpr std::uint32_t tag(const char (&t)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(t[2])) << 8 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(t[3]));
}

// Features horizontal text never has on unless asked for: vertical forms,
// fractions (only next to a fraction slash, which is never placed per
// character) and the user's optional choices.
constexpr std::uint32_t OffByDefault[] = {tag("vert"), tag("vrt2"), tag("vrtr"), tag("vkna"), tag("vkrn"), tag("vpal"),
    tag("vhal"), tag("valt"), tag("frac"), tag("numr"), tag("dnom"), tag("aalt"), tag("salt"), tag("swsh"), tag("cswh"),
    tag("titl"), tag("smcp"), tag("c2sc"), tag("pcap"), tag("c2pc"), tag("unic"), tag("dlig"), tag("hlig"), tag("hist"),
    tag("ornm"), tag("zero"), tag("sups"), tag("subs"), tag("sinf"), tag("ordn"), tag("onum"), tag("lnum"), tag("pnum"),
    tag("tnum"), tag("case"), tag("cpsp"), tag("fwid"), tag("hwid"), tag("pwid"), tag("qwid"), tag("twid"), tag("halt"),
    tag("palt"), tag("trad"), tag("smpl"), tag("jp78"), tag("jp83"), tag("jp90"), tag("jp04"), tag("expt"), tag("nlck"),
    tag("hkna"), tag("ruby"), tag("ital")};

bool offByDefault(std::uint32_t feature)
{
    const std::uint32_t prefix = feature & 0xFFFF0000u;
    if (prefix == (tag("ss00") & 0xFFFF0000u) || prefix == (tag("cv00") & 0xFFFF0000u))
        return true;
    return std::find(std::begin(OffByDefault), std::end(OffByDefault), feature) != std::end(OffByDefault);
}

// The glyphs at which a lookup of a substitution (GSUB) or positioning (GPOS)
// table may start. Every kind of subtable starts only at a glyph of its first
// coverage table, and rules nested in contextual ones act only inside a
// context that started so: a line none of whose glyphs is listed is shaped
// as its characters are one by one.
class RuleStarts {
public:
    bool covers(std::uint32_t glyph) const
    {
        return m_everything || std::any_of(m_ranges.begin(), m_ranges.end(), [glyph](const auto& range) {
            return glyph >= range.first && glyph <= range.second;
        });
    }

    void addTable(std::span<const std::uint8_t> bytes, bool positioning)
    {
        if (bytes.empty())
            return;
        FontTable table(bytes);
        const Kinds kinds = positioning ? Kinds{7, 8, 9, 9} : Kinds{5, 6, 7, 8};
        const std::uint16_t minor = table.u16(2);
        const std::int64_t features = table.u16(6);
        const std::int64_t lookups = table.u16(8);
        // Feature variations swap in other features under conditions.
        if (minor >= 1 && table.u32(10) != 0)
            m_everything = true;
        std::vector<bool> used(table.u16(lookups), false);
        const int featureCount = table.u16(features);
        for (int i = 0; i < featureCount && table.ok(); ++i) {
            if (offByDefault(table.u32(features + 2 + 6 * i)))
                continue;
            const std::int64_t feature = features + table.u16(features + 6 + 6 * i);
            const int count = table.u16(feature + 2);
            for (int k = 0; k < count && table.ok(); ++k) {
                const std::uint16_t index = table.u16(feature + 4 + 2 * k);
                if (index < used.size())
                    used[index] = true;
            }
        }
        for (std::size_t i = 0; i < used.size() && table.ok(); ++i) {
            if (!used[i])
                continue;
            const std::int64_t lookup = lookups + table.u16(lookups + 2 + 2 * static_cast<std::int64_t>(i));
            const std::uint16_t type = table.u16(lookup);
            const int subtables = table.u16(lookup + 4);
            for (int s = 0; s < subtables && table.ok(); ++s)
                addSubtable(table, kinds, type, lookup + table.u16(lookup + 6 + 2 * s), true);
        }
        if (!table.ok())
            m_everything = true;
    }

    void addEverything() { m_everything = true; }

private:
    struct Kinds {
        std::uint16_t context, chainContext, extension, last;
    };

    void addSubtable(FontTable& table, Kinds kinds, std::uint16_t type, std::int64_t at, bool mayExtend)
    {
        const std::uint16_t format = table.u16(at);
        if (type == kinds.extension && mayExtend) {
            addSubtable(table, kinds, table.u16(at + 2), at + table.u32(at + 4), false);
            return;
        }
        if (type == 0 || type > kinds.last || type == kinds.extension) {
            m_everything = true;
            return;
        }
        if (type == kinds.context && format == 3) {
            addCoverage(table, at + table.u16(at + 6));
        } else if (type == kinds.chainContext && format == 3) {
            const std::int64_t backtrack = table.u16(at + 2);
            addCoverage(table, at + table.u16(at + 6 + 2 * backtrack));
        } else {
            addCoverage(table, at + table.u16(at + 2));
        }
    }

    void addCoverage(FontTable& table, std::int64_t at)
    {
        const std::uint16_t format = table.u16(at);
        const int count = table.u16(at + 2);
        if (format == 1) {
            for (int i = 0; i < count && table.ok(); ++i) {
                const std::uint16_t glyph = table.u16(at + 4 + 2 * i);
                m_ranges.emplace_back(glyph, glyph);
            }
        } else if (format == 2) {
            for (int i = 0; i < count && table.ok(); ++i)
                m_ranges.emplace_back(table.u16(at + 4 + 6 * i), table.u16(at + 6 + 6 * i));
        } else {
            m_everything = true;
        }
    }

    bool m_everything = false;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_ranges;
};

RuleStarts ruleStartsIn(const Face& face)
{
    RuleStarts starts;
    // Older tables of kerning and of state-machine shaping work by pairs and
    // states, not by rule starts.
    for (const char* other : {"kern", "kerx", "morx", "mort"}) {
        if (!face.table(other).empty())
            starts.addEverything();
    }
    starts.addTable(face.table("GSUB"), false);
    starts.addTable(face.table("GPOS"), true);
    return starts;
}

// --- What is kept -------------------------------------------------------------

// One character as the text engine shapes it alone.
struct Shaped {
    bool alone = false; // shaped alone exactly as within any line
    const FaceGlyphs* face = nullptr;
    const Glyph* glyph = nullptr;
    std::int64_t advance = 0; // 1/64 px, the engine's fixed point
    double ascent = 0;
};

struct FontShapes {
    Font font;
    double scale;
    LineMetrics metrics;
    std::unordered_map<char16_t, Shaped> characters;
};

// Everything kept, for one source and one generation of its fonts: a font
// installed or removed may change which face shapes a character, and a face
// replaced under its name draws other glyphs.
struct Kept {
    std::uint64_t installation = 0;
    std::uint64_t generation = 0;
    std::map<std::string, FaceGlyphs> glyphs;
    std::map<std::string, RuleStarts> ruleStarts;
    std::deque<FontShapes> fontShapes;
    std::deque<Entry> masks;

    void clear()
    {
        masks.clear();
        fontShapes.clear();
        ruleStarts.clear();
        glyphs.clear();
    }
};

Kept& kept()
{
    static Kept all;
    return all;
}

// The installed source, with what is kept from it made current.
GlyphSource& currentSource()
{
    GlyphSource& source = glyphSource();
    Kept& all = kept();
    const std::uint64_t installation = glyphSourceInstallation();
    const std::uint64_t generation = source.generation();
    if (all.installation != installation || all.generation != generation) {
        all.clear();
        all.installation = installation;
        all.generation = generation;
    }
    return source;
}

const RuleStarts& ruleStartsOf(const Face& face)
{
    std::map<std::string, RuleStarts>& known = kept().ruleStarts;
    const auto found = known.find(face.key());
    if (found != known.end())
        return found->second;
    return known.emplace(face.key(), ruleStartsIn(face)).first->second;
}

std::string pixelText(double value)
{
    return std::isfinite(value) ? std::to_string(static_cast<long long>(std::llround(value))) : "not a number";
}

const Glyph& glyphFor(GlyphSource& source, const Face& face, FaceGlyphs& ofFace, std::uint32_t index)
{
    const auto found = ofFace.find(index);
    if (found != ofFace.end())
        return found->second;

    Glyph glyph;
    const GlyphBox box = face.boundingBox(index);
    if (!box.isEmpty() && !TextMask::isPlausibleGlyph(box, face.pixelSize())) {
        static bool warned = false;
        if (!std::exchange(warned, true)) {
            source.warn("A glyph of the font " + face.familyName() + " is damaged (its ink reaches from " +
                pixelText(box.left) + ", " + pixelText(box.top) + " to " + pixelText(box.right) + ", " +
                pixelText(box.bottom) + " at " + pixelText(face.pixelSize()) + " px); such glyphs are left out.");
        }
    } else if (!box.isEmpty()) {
        // Plausible, so its cell fits.
        const raster::Rect cell = box.cell();
        glyph.coverage = face.coverage(index, cell);
        glyph.left = cell.left;
        glyph.top = cell.top;
    }
    return ofFace.emplace(index, std::move(glyph)).first->second;
}

// Glyph origins are whole pixels, as the text engine's positions rounded.
std::int32_t pixelAt(double at) { return static_cast<std::int32_t>(std::lround(at)); }

void place(std::vector<Placed>& placed, const Glyph& glyph, std::int32_t x, std::int32_t y)
{
    if (!glyph.coverage.isEmpty())
        placed.push_back(Placed{&glyph, x + glyph.left, y + glyph.top});
}

// --- Placing a line character by character ----------------------------------

// Characters that never reorder in a left-to-right line, never join or
// combine with their neighbours and are assigned in every Unicode version a
// toolkit may use: letters, digits, punctuation, symbols and spaces of Latin,
// Cyrillic, Chinese, Japanese and the full-width forms, whose direction is
// left-to-right, weak or neutral. Anything else is laid out as a whole line,
// which is always right, only slower. Fraction slashes are left out: they
// turn on the fraction features around them.
bool shapesAlone(char16_t c)
{
    struct Range {
        char16_t first, last;
    };
    static constexpr Range Ranges[] = {
        {0x0020, 0x007E}, // Basic Latin less the controls
        {0x00A0, 0x00AC}, {0x00AE, 0x024F}, // Latin-1 less the soft hyphen, Latin Extended A and B
        {0x0400, 0x0482}, {0x048A, 0x04FF}, // Cyrillic less its combining marks
        {0x2000, 0x200A}, {0x2010, 0x2027}, {0x202F, 0x2043}, {0x2045, 0x205F}, // spaces and punctuation
        {0x3000, 0x3029}, {0x3030, 0x303F}, // CJK symbols and punctuation less the tone marks
        {0x3041, 0x3096}, {0x309B, 0x30FF}, // kana less the combining sound marks
        {0x3400, 0x4DB5}, {0x4E00, 0x9FEF}, // CJK ideographs
        {0xFF01, 0xFF65}, {0xFFE0, 0xFFE6}, // full-width and half-width forms
    };
    return std::any_of(
        std::begin(Ranges), std::end(Ranges), [c](const Range& range) { return c >= range.first && c <= range.last; });
}

Shaped shapeAlone(GlyphSource& source, char16_t c, const Font& font, double scale)
{
    Shaped shaped;
    if (!shapesAlone(c))
        return shaped;
    const std::u16string_view character(&c, 1);
    const std::optional<LaidOutLine> line = source.layOutLine(character, font, scale);
    if (!line || line->runs.size() != 1 || line->runs[0].glyphs.size() != 1 || !line->runs[0].face)
        return shaped;
    const Face& face = *line->runs[0].face;
    const PositionedGlyph& position = line->runs[0].glyphs[0];
    const double advance = line->width * 64;
    // The engine's own glyph for the character, where no rule starts, placed
    // at the pen, its advance a whole number of fixed-point steps.
    const std::vector<std::uint32_t> mapped = face.glyphIndexes(character);
    if (mapped.size() != 1 || mapped[0] != position.glyph || ruleStartsOf(face).covers(position.glyph) ||
        position.x != 0 || position.y != line->ascent || advance != std::floor(advance) || !std::isfinite(advance))
        return shaped;
    FaceGlyphs& ofFace = kept().glyphs[face.key()];
    shaped.alone = true;
    shaped.face = &ofFace;
    shaped.glyph = &glyphFor(source, face, ofFace, position.glyph);
    shaped.advance = static_cast<std::int64_t>(advance);
    shaped.ascent = line->ascent;
    return shaped;
}

FontShapes& shapesOf(GlyphSource& source, const Font& font, double scale)
{
    std::deque<FontShapes>& known = kept().fontShapes;
    for (FontShapes& shapes : known) {
        if (shapes.scale == scale && shapes.font == font)
            return shapes;
    }
    const LineMetrics metrics = source.lineMetrics(font, scale);
    return known.emplace_back(FontShapes{font, scale, metrics, {}});
}

// The line's glyphs by their characters' cached shapes, when each character
// shapes alone and all come from one face.
bool placeByCharacter(
    GlyphSource& source, std::vector<Placed>& placed, std::u16string_view line, FontShapes& shapes, double top)
{
    const std::size_t first = placed.size();
    const Shaped* previous = nullptr;
    std::int64_t pen = 0;
    for (const char16_t c : line) {
        auto found = shapes.characters.find(c);
        if (found == shapes.characters.end())
            found = shapes.characters.emplace(c, shapeAlone(source, c, shapes.font, shapes.scale)).first;
        const Shaped& shaped = found->second;
        if (!shaped.alone || (previous && previous->face != shaped.face)) {
            placed.resize(first);
            return false;
        }
        // As the whole line's layout computes it: the pen in fixed point, the
        // baseline one ascent of the label's font below the line's top.
        const double baseline = top + shapes.metrics.ascent - shaped.ascent;
        place(placed, *shaped.glyph, pixelAt(static_cast<double>(pen) / 64), pixelAt(shaped.ascent + baseline));
        pen += shaped.advance;
        previous = &shaped;
    }
    return true;
}

void placeLaidOut(
    GlyphSource& source, std::vector<Placed>& placed, std::u16string_view line, const FontShapes& shapes, double top)
{
    const std::optional<LaidOutLine> laidOut = source.layOutLine(line, shapes.font, shapes.scale);
    if (!laidOut)
        return;
    // The baseline lies one ascent of the label's own font below the line's
    // top, whatever face the glyphs come from.
    const double baseline = top + shapes.metrics.ascent - laidOut->ascent;
    for (const GlyphRun& run : laidOut->runs) {
        if (!run.face)
            continue;
        FaceGlyphs& ofFace = kept().glyphs[run.face->key()];
        for (const PositionedGlyph& g : run.glyphs)
            place(placed, glyphFor(source, *run.face, ofFace, g.glyph), pixelAt(g.x), pixelAt(g.y + baseline));
    }
}

std::vector<Placed> placeCaption(
    GlyphSource& source, std::u16string_view caption, const Font& font, double scale, bool byCharacter)
{
    FontShapes& shapes = shapesOf(source, font, scale);
    // A glyph a code unit, as a line placed by character has.
    std::vector<Placed> placed;
    placed.reserve(caption.size());
    double top = 0;
    forEachLine(caption, [&](std::u16string_view line) {
        if (!byCharacter || !placeByCharacter(source, placed, line, shapes, top))
            placeLaidOut(source, placed, line, shapes, top);
        top += shapes.metrics.lineSpacing;
    });
    return placed;
}

// Ink left of or above the line's origin is cut, as the label would clip it;
// so is ink past MaxSide, where only a damaged font's advances put it.
std::pair<std::int32_t, std::int32_t> maskSize(const std::vector<Placed>& placed)
{
    raster::Rect ink;
    for (const Placed& p : placed)
        ink = united(ink, p.cell());
    const std::int32_t right = ink.isEmpty() ? 0 : ink.right;
    const std::int32_t bottom = ink.isEmpty() ? 0 : ink.bottom;
    return {std::clamp(right, 1, TextMask::MaxSide), std::clamp(bottom, 1, TextMask::MaxSide)};
}

raster::Rect whole(const CoverageImage& image) { return {0, 0, image.width(), image.height()}; }

// Each pixel of area (within the mask) takes the most coverage any placed
// glyph gives it.
void blend(CoverageImage& mask, const std::vector<Placed>& placed, raster::Rect area)
{
    for (const Placed& p : placed) {
        const raster::Rect target = p.cell().intersected(area);
        if (target.isEmpty())
            continue;
        for (std::int32_t y = target.top; y < target.bottom; ++y) {
            const std::uint8_t* from = p.glyph->coverage.row(y - p.y) + (target.left - p.x);
            std::uint8_t* to = mask.row(y) + target.left;
            for (std::int32_t x = 0; x < target.right - target.left; ++x)
                to[x] = std::max(to[x], from[x]);
        }
    }
}

std::shared_ptr<CoverageImage> drawAll(const std::vector<Placed>& placed)
{
    const auto [width, height] = maskSize(placed);
    auto mask = std::make_shared<CoverageImage>(width, height);
    blend(*mask, placed, whole(*mask));
    return mask;
}

// The columns [from, to) of one row where a and b differ, as the first and
// last such column; a null row counts as uncovered.
std::pair<std::int32_t, std::int32_t> rowDifference(
    const std::uint8_t* a, const std::uint8_t* b, std::int32_t from, std::int32_t to)
{
    static const std::vector<std::uint8_t> Uncovered(TextMask::MaxSide, 0);
    a = a ? a : Uncovered.data();
    b = b ? b : Uncovered.data();
    const auto mismatch = std::mismatch(a + from, a + to, b + from);
    if (mismatch.first == a + to)
        return {-1, -1};
    std::int32_t last = to - 1;
    while (a[last] == b[last])
        --last;
    return {static_cast<std::int32_t>(mismatch.first - a), last};
}

// The smallest rectangle within area (within the larger of the two images)
// holding every pixel whose coverage differs; pixels outside an image count
// as uncovered.
raster::Rect compare(const CoverageImage& before, const CoverageImage& after, raster::Rect area)
{
    if (area.isEmpty())
        return {};
    // Row by row in up to two spans: where both images have the column, and
    // past the narrower one, where only the wider one has it.
    const auto row = [](const CoverageImage& image, std::int32_t y) {
        return y < image.height() ? image.row(y) : nullptr;
    };
    const std::int32_t common = std::min(before.width(), after.width());
    const std::int32_t split = std::clamp(common, area.left, area.right);
    std::int32_t left = area.right;
    std::int32_t right = area.left - 1;
    std::int32_t topRow = area.bottom;
    std::int32_t bottomRow = area.top - 1;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* a = row(before, y);
        const std::uint8_t* b = row(after, y);
        const std::pair<std::int32_t, std::int32_t> spans[] = {rowDifference(a, b, area.left, split),
            rowDifference(
                before.width() > split ? a : nullptr, after.width() > split ? b : nullptr, split, area.right)};
        for (const auto& [first, last] : spans) {
            if (first < 0)
                continue;
            left = std::min(left, first);
            right = std::max(right, last);
            topRow = std::min(topRow, y);
            bottomRow = y;
        }
    }
    if (right < left)
        return {};
    return {left, topRow, right + 1, bottomRow + 1};
}

raster::Rect either(const CoverageImage& a, const CoverageImage& b)
{
    return {0, 0, std::max(a.width(), b.width()), std::max(a.height(), b.height())};
}

raster::Rect compareWhole(const CoverageImage& before, const CoverageImage& after)
{
    return compare(before, after, either(before, after));
}

// The new mask from the one it replaces: the cells of glyphs that left or
// came are cleared and every glyph reaching into them is copied again. Every
// other pixel is covered by the same glyphs as before, so it is copied (or
// stays uncovered where the mask grew).
Entry redraw(const Entry& base, std::u16string_view caption, const Font& font, double scale, std::vector<Placed> placed)
{
    Entry entry{std::u16string(caption), font, scale, nullptr, std::move(placed), base.mask, {}};
    const CoverageImage& before = *base.mask;
    raster::Rect dirty;
    for (const Placed& p : entry.placed) {
        if (std::find(base.placed.begin(), base.placed.end(), p) == base.placed.end())
            dirty = united(dirty, p.cell());
    }
    for (const Placed& p : base.placed) {
        if (std::find(entry.placed.begin(), entry.placed.end(), p) == entry.placed.end())
            dirty = united(dirty, p.cell());
    }
    const auto [width, height] = maskSize(entry.placed);
    std::shared_ptr<CoverageImage> mask;
    if (width == before.width() && height == before.height()) {
        mask = std::make_shared<CoverageImage>(before);
    } else {
        mask = std::make_shared<CoverageImage>(width, height);
        const std::int32_t common = std::min(width, before.width());
        for (std::int32_t y = 0; y < std::min(height, before.height()); ++y)
            std::copy_n(before.row(y), common, mask->row(y));
    }
    const raster::Rect cleared = intersected(dirty, whole(*mask));
    for (std::int32_t y = cleared.top; y < cleared.bottom; ++y)
        std::fill_n(mask->row(y) + cleared.left, cleared.right - cleared.left, std::uint8_t{0});
    blend(*mask, entry.placed, cleared);
    entry.changed = compare(before, *mask, intersected(dirty, either(before, *mask)));
    entry.mask = std::move(mask);
    return entry;
}

const Entry& keep(Entry entry)
{
    std::deque<Entry>& masks = kept().masks;
    // A mask that no label shows any more is of no use once a newer one is
    // made (a clock's second before last): only the copies of one text ask
    // for the same change, one right after another.
    masks.erase(std::remove_if(masks.begin(), masks.end(), [](const Entry& e) { return e.mask.use_count() == 1; }),
        masks.end());
    masks.push_front(std::move(entry));
    if (masks.size() > TextMask::Kept)
        masks.pop_back();
    return masks.front();
}

const Entry* findKept(std::u16string_view caption, const Font& font, double scale)
{
    std::deque<Entry>& masks = kept().masks;
    for (auto it = masks.begin(); it != masks.end(); ++it) {
        if (it->caption == caption && it->scale == scale && it->font == font) {
            if (it != masks.begin()) {
                Entry hit = std::move(*it);
                masks.erase(it);
                masks.push_front(std::move(hit));
            }
            return &masks.front();
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<const CoverageImage> TextMask::render(std::u16string_view caption, const Font& font, double scale)
{
    GlyphSource& source = currentSource();
    if (const Entry* hit = findKept(caption, font, scale))
        return hit->mask;
    std::vector<Placed> placed = placeCaption(source, caption, font, scale, true);
    std::shared_ptr<const CoverageImage> mask = drawAll(placed);
    return keep(Entry{std::u16string(caption), font, scale, mask, std::move(placed), {}, {}}).mask;
}

TextMask::Change TextMask::change(
    const std::shared_ptr<const CoverageImage>& before, std::u16string_view caption, const Font& font, double scale)
{
    GlyphSource& source = currentSource();
    if (const Entry* hit = findKept(caption, font, scale)) {
        if (hit->mask == before)
            return Change{hit->mask, {}};
        // The copies of an outlined text ask for the same change one after
        // another.
        if (sameMask(hit->base, before))
            return Change{hit->mask, hit->changed};
        return Change{hit->mask, compareWhole(*before, *hit->mask)};
    }
    std::vector<Placed> placed = placeCaption(source, caption, font, scale, true);
    const std::deque<Entry>& masks = kept().masks;
    const auto base = std::find_if(masks.begin(), masks.end(), [&](const Entry& e) { return e.mask == before; });
    if (base != masks.end()) {
        const Entry& made = keep(redraw(*base, caption, font, scale, std::move(placed)));
        return Change{made.mask, made.changed};
    }
    std::shared_ptr<const CoverageImage> mask = drawAll(placed);
    const raster::Rect changed = compareWhole(*before, *mask);
    return Change{
        keep(Entry{std::u16string(caption), font, scale, mask, std::move(placed), before, changed}).mask, changed};
}

CoverageImage TextMask::laidOutWhole(std::u16string_view caption, const Font& font, double scale)
{
    GlyphSource& source = currentSource();
    return *drawAll(placeCaption(source, caption, font, scale, false));
}

bool TextMask::placesByCharacter(std::u16string_view line, const Font& font, double scale)
{
    GlyphSource& source = currentSource();
    std::vector<Placed> placed;
    return placeByCharacter(source, placed, line, shapesOf(source, font, scale), 0);
}

void TextMask::forget() { kept().clear(); }

bool TextMask::isPlausibleGlyph(const GlyphBox& bounds, double pixelSize)
{
    const double reach = MaxInkEms * std::max(pixelSize, 1.0);
    return bounds.left >= -reach && bounds.top >= -reach && bounds.right <= reach && bounds.bottom <= reach;
}

} // namespace text
