#include "platform/text/TextMask.h"

#include "platform/text/FontTable.h"
#include "platform/text/Lines.h"

#include <QDebug>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace forms {

namespace {

struct Glyph {
    QImage coverage; // Alpha8
    QPoint offset; // of the image's top-left corner from the glyph's origin
};

// A glyph's coverage with its image's top-left corner at `at` in the mask.
struct Placed {
    const Glyph* glyph;
    QPoint at;
    QRect cell() const { return QRect(at, glyph->coverage.size()); }
    bool operator==(const Placed& other) const { return glyph == other.glyph && at == other.at; }
};

struct Entry {
    QString caption;
    QFont font;
    std::shared_ptr<const QImage> mask;
    std::vector<Placed> placed;
    // The mask this one was drawn from, and what differs between the two.
    qint64 base = 0;
    QRect changed;
};

QList<QStringView> splitLines(const QString& caption)
{
    QList<QStringView> lines;
    text::forEachLine(std::u16string_view(
                          reinterpret_cast<const char16_t*>(caption.utf16()), static_cast<std::size_t>(caption.size())),
        [&](std::u16string_view line) { lines.append(QStringView(line.data(), static_cast<qsizetype>(line.size()))); });
    return lines;
}

QString rawFontKey(const QRawFont& font)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(font.familyName(), font.styleName())
        .arg(font.pixelSize())
        .arg(font.weight())
        .arg(static_cast<int>(font.style()));
}

// Node-based maps: a glyph stays where it is while others are added, so the
// references a caption's placement holds stay valid.
std::map<QString, std::unordered_map<quint32, Glyph>>& glyphs()
{
    static std::map<QString, std::unordered_map<quint32, Glyph>> kept;
    return kept;
}

std::deque<Entry>& masks()
{
    static std::deque<Entry> kept;
    return kept;
}

const Glyph& glyphFor(const QRawFont& font, const QString& fontKey, quint32 index)
{
    std::unordered_map<quint32, Glyph>& ofFont = glyphs()[fontKey];
    const auto found = ofFont.find(index);
    if (found != ofFont.end())
        return found->second;

    // FreeType's own rendering of the glyph, placed by its bounding box: Qt's
    // path filler would hand large glyphs to a pool of threads.
    Glyph glyph;
    const QRectF exact = font.boundingRect(index);
    const QRect bounds = exact.toAlignedRect();
    if (!bounds.isEmpty() && !TextMask::isPlausibleGlyph(exact, font.pixelSize())) {
        static bool warned = false;
        if (!std::exchange(warned, true)) {
            qWarning().noquote() << "A glyph of the font" << font.familyName() << "is damaged (its ink reaches"
                                 << bounds << "at" << font.pixelSize() << "px); such glyphs are left out.";
        }
    } else if (bounds.width() > TextMask::MaxRasterWidth) {
        glyph.coverage = QImage(bounds.size(), QImage::Format_Alpha8);
        glyph.coverage.fill(0);
        glyph.offset = bounds.topLeft();
        QPainter painter(&glyph.coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-bounds.x(), -bounds.y());
        painter.fillPath(font.pathForGlyph(index), Qt::black);
    } else if (!bounds.isEmpty()) {
        glyph.coverage = font.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
        glyph.offset = bounds.topLeft();
        if (glyph.coverage.format() != QImage::Format_Alpha8 || glyph.coverage.size() != bounds.size()) {
            glyph.coverage = QImage(bounds.size(), QImage::Format_Alpha8);
            glyph.coverage.fill(0);
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({index});
            run.setPositions({QPointF(-bounds.x(), -bounds.y())});
            QPainter painter(&glyph.coverage);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    return ofFont.emplace(index, std::move(glyph)).first->second;
}

// Glyph origins are whole pixels, as the text engine's positions rounded.
QPoint originAt(qreal x, qreal y) { return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))); }

void place(std::vector<Placed>& placed, const Glyph& glyph, QPoint origin)
{
    if (!glyph.coverage.isNull())
        placed.push_back(Placed{&glyph, origin + glyph.offset});
}

// --- Which glyphs can start a rule of the font's layout tables -------------

constexpr quint32 tag(const char (&t)[5])
{
    return static_cast<quint32>(t[0]) << 24 | static_cast<quint32>(t[1]) << 16 | static_cast<quint32>(t[2]) << 8 |
        static_cast<quint32>(t[3]);
}

// Features horizontal text never has on unless asked for: vertical forms,
// fractions (only next to a fraction slash, which is never placed per
// character) and the user's optional choices.
constexpr quint32 OffByDefault[] = {tag("vert"), tag("vrt2"), tag("vrtr"), tag("vkna"), tag("vkrn"), tag("vpal"),
    tag("vhal"), tag("valt"), tag("frac"), tag("numr"), tag("dnom"), tag("aalt"), tag("salt"), tag("swsh"), tag("cswh"),
    tag("titl"), tag("smcp"), tag("c2sc"), tag("pcap"), tag("c2pc"), tag("unic"), tag("dlig"), tag("hlig"), tag("hist"),
    tag("ornm"), tag("zero"), tag("sups"), tag("subs"), tag("sinf"), tag("ordn"), tag("onum"), tag("lnum"), tag("pnum"),
    tag("tnum"), tag("case"), tag("cpsp"), tag("fwid"), tag("hwid"), tag("pwid"), tag("qwid"), tag("twid"), tag("halt"),
    tag("palt"), tag("trad"), tag("smpl"), tag("jp78"), tag("jp83"), tag("jp90"), tag("jp04"), tag("expt"), tag("nlck"),
    tag("hkna"), tag("ruby"), tag("ital")};

bool offByDefault(quint32 feature)
{
    const quint32 prefix = feature & 0xFFFF0000u;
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
    bool covers(quint32 glyph) const
    {
        return m_everything || std::any_of(m_ranges.begin(), m_ranges.end(), [glyph](const auto& range) {
            return glyph >= range.first && glyph <= range.second;
        });
    }

    void addTable(const QByteArray& bytes, bool positioning)
    {
        if (bytes.isEmpty())
            return;
        FontTable table(bytes);
        const Kinds kinds = positioning ? Kinds{7, 8, 9, 9} : Kinds{5, 6, 7, 8};
        const quint16 minor = table.u16(2);
        const qint64 features = table.u16(6);
        const qint64 lookups = table.u16(8);
        // Feature variations swap in other features under conditions.
        if (minor >= 1 && table.u32(10) != 0)
            m_everything = true;
        std::vector<bool> used(table.u16(lookups), false);
        const int featureCount = table.u16(features);
        for (int i = 0; i < featureCount && table.ok(); ++i) {
            if (offByDefault(table.u32(features + 2 + 6 * i)))
                continue;
            const qint64 feature = features + table.u16(features + 6 + 6 * i);
            const int count = table.u16(feature + 2);
            for (int k = 0; k < count && table.ok(); ++k) {
                const quint16 index = table.u16(feature + 4 + 2 * k);
                if (index < used.size())
                    used[index] = true;
            }
        }
        for (std::size_t i = 0; i < used.size() && table.ok(); ++i) {
            if (!used[i])
                continue;
            const qint64 lookup = lookups + table.u16(lookups + 2 + 2 * static_cast<qint64>(i));
            const quint16 type = table.u16(lookup);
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
        quint16 context, chainContext, extension, last;
    };

    void addSubtable(FontTable& table, Kinds kinds, quint16 type, qint64 at, bool mayExtend)
    {
        const quint16 format = table.u16(at);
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
            const qint64 backtrack = table.u16(at + 2);
            addCoverage(table, at + table.u16(at + 6 + 2 * backtrack));
        } else {
            addCoverage(table, at + table.u16(at + 2));
        }
    }

    void addCoverage(FontTable& table, qint64 at)
    {
        const quint16 format = table.u16(at);
        const int count = table.u16(at + 2);
        if (format == 1) {
            for (int i = 0; i < count && table.ok(); ++i) {
                const quint16 glyph = table.u16(at + 4 + 2 * i);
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
    std::vector<std::pair<quint32, quint32>> m_ranges;
};

std::map<QString, RuleStarts>& ruleStarts()
{
    static std::map<QString, RuleStarts> kept;
    return kept;
}

const RuleStarts& ruleStartsOf(const QRawFont& font, const QString& fontKey)
{
    std::map<QString, RuleStarts>& known = ruleStarts();
    const auto found = known.find(fontKey);
    if (found != known.end())
        return found->second;
    RuleStarts starts;
    // Older tables of kerning and of state-machine shaping work by pairs and
    // states, not by rule starts.
    for (const char* other : {"kern", "kerx", "morx", "mort"}) {
        if (!font.fontTable(other).isEmpty())
            starts.addEverything();
    }
    starts.addTable(font.fontTable("GSUB"), false);
    starts.addTable(font.fontTable("GPOS"), true);
    return known.emplace(fontKey, std::move(starts)).first->second;
}

// --- Placing a line character by character ----------------------------------

// One character as the text engine shapes it alone.
struct Shaped {
    bool alone = false; // shaped alone exactly as within any line
    QString fontKey;
    const Glyph* glyph = nullptr;
    qint64 advance = 0; // 1/64 px, the engine's fixed point
    qreal ascent = 0;
};

// Characters that never reorder in a left-to-right line and never join their
// neighbours: letters, digits, punctuation, symbols and spaces whose
// direction is weak or neutral or left-to-right.
bool shapesAlone(QChar c)
{
    constexpr QChar::Direction Directions[] = {
        QChar::DirL, QChar::DirEN, QChar::DirES, QChar::DirET, QChar::DirCS, QChar::DirWS, QChar::DirON};
    constexpr QChar::Category Excluded[] = {QChar::Mark_NonSpacing, QChar::Mark_SpacingCombining, QChar::Mark_Enclosing,
        QChar::Separator_Line, QChar::Separator_Paragraph, QChar::Other_Control, QChar::Other_Format,
        QChar::Other_Surrogate, QChar::Other_PrivateUse, QChar::Other_NotAssigned};
    // Fraction slashes turn on the fraction features around them.
    if (c == QChar(0x2044) || c == QChar(0x2215))
        return false;
    if (std::find(std::begin(Excluded), std::end(Excluded), c.category()) != std::end(Excluded))
        return false;
    return std::find(std::begin(Directions), std::end(Directions), c.direction()) != std::end(Directions);
}

Shaped shapeAlone(QChar c, const QFont& font)
{
    Shaped shaped;
    if (!shapesAlone(c))
        return shaped;
    QTextLayout layout(QString(c), font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return shaped;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1)
        return shaped;
    const QRawFont raw = runs[0].rawFont();
    const quint32 index = runs[0].glyphIndexes()[0];
    const QPointF position = runs[0].positions()[0];
    const qreal advance = line.naturalTextWidth() * 64;
    shaped.fontKey = rawFontKey(raw);
    // The engine's own glyph for the character, where no rule starts, placed
    // at the pen, its advance a whole number of fixed-point steps.
    const QList<quint32> mapped = raw.glyphIndexesForString(QString(c));
    if (mapped.size() != 1 || mapped[0] != index || ruleStartsOf(raw, shaped.fontKey).covers(index) ||
        position.x() != 0 || position.y() != line.ascent() || advance != std::floor(advance))
        return shaped;
    shaped.alone = true;
    shaped.glyph = &glyphFor(raw, shaped.fontKey, index);
    shaped.advance = static_cast<qint64>(advance);
    shaped.ascent = line.ascent();
    return shaped;
}

struct FontShapes {
    QFont font;
    // Spacing and case changes the engine applies by context.
    bool plain = false;
    std::unordered_map<char16_t, Shaped> characters;
};

std::deque<FontShapes>& fontShapes()
{
    static std::deque<FontShapes> kept;
    return kept;
}

FontShapes& shapesOf(const QFont& font)
{
    std::deque<FontShapes>& known = fontShapes();
    // A font added or removed may change which face shapes a character.
    static const bool watching =
        qGuiApp && QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            fontShapes().clear();
            ruleStarts().clear();
        });
    (void)watching;
    for (FontShapes& shapes : known) {
        if (shapes.font == font)
            return shapes;
    }
    const bool plain =
        font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
    return known.emplace_back(FontShapes{font, plain, {}});
}

// The line's glyphs by their characters' cached shapes, when each character
// shapes alone and all come from one font.
bool placeByCharacter(std::vector<Placed>& placed, QStringView line, const QFont& font, qreal top, qreal ascent)
{
    FontShapes& shapes = shapesOf(font);
    if (!shapes.plain)
        return false;
    const std::size_t first = placed.size();
    const Shaped* previous = nullptr;
    qint64 pen = 0;
    for (const QChar c : line) {
        auto found = shapes.characters.find(c.unicode());
        if (found == shapes.characters.end())
            found = shapes.characters.emplace(c.unicode(), shapeAlone(c, font)).first;
        const Shaped& shaped = found->second;
        if (!shaped.alone || (previous && previous->fontKey != shaped.fontKey)) {
            placed.resize(first);
            return false;
        }
        // As the whole line's layout computes it: the pen in fixed point, the
        // baseline one ascent of the label's font below the line's top.
        const qreal baseline = top + ascent - shaped.ascent;
        place(placed, *shaped.glyph, originAt(static_cast<qreal>(pen) / 64, shaped.ascent + baseline));
        pen += shaped.advance;
        previous = &shaped;
    }
    return true;
}

void placeLaidOut(std::vector<Placed>& placed, QStringView line, const QFont& font, qreal top, qreal ascent)
{
    QTextLayout layout(line.toString(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return;
    // The baseline lies one ascent of the label's own font below the line's
    // top, whatever font the glyphs come from.
    const qreal baseline = top + ascent - textLine.ascent();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QString key = rawFontKey(raw);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            place(placed, glyphFor(raw, key, indexes[i]), originAt(positions[i].x(), positions[i].y() + baseline));
    }
}

std::vector<Placed> placeCaption(const QString& caption, const QFont& font, bool byCharacter)
{
    const QFontMetricsF metrics(font);
    std::vector<Placed> placed;
    qreal top = 0;
    for (QStringView line : splitLines(caption)) {
        if (!byCharacter || !placeByCharacter(placed, line, font, top, metrics.ascent()))
            placeLaidOut(placed, line, font, top, metrics.ascent());
        top += metrics.lineSpacing();
    }
    return placed;
}

// Ink left of or above the line's origin is cut, as the label would clip it;
// so is ink past MaxSide, where only a damaged font's advances put it.
QSize maskSize(const std::vector<Placed>& placed)
{
    QRect ink;
    for (const Placed& p : placed)
        ink |= p.cell();
    return QSize(std::clamp(ink.right() + 1, 1, TextMask::MaxSide), std::clamp(ink.bottom() + 1, 1, TextMask::MaxSide));
}

// Each pixel of area takes the most coverage any placed glyph gives it.
void blend(QImage& mask, const std::vector<Placed>& placed, const QRect& area)
{
    for (const Placed& p : placed) {
        const QRect target = p.cell() & area;
        for (int y = target.top(); y <= target.bottom(); ++y) {
            const uchar* from = p.glyph->coverage.constScanLine(y - p.at.y()) + (target.left() - p.at.x());
            uchar* to = mask.scanLine(y) + target.left();
            for (int x = 0; x < target.width(); ++x)
                to[x] = std::max(to[x], from[x]);
        }
    }
}

std::shared_ptr<QImage> drawAll(const std::vector<Placed>& placed)
{
    auto mask = std::make_shared<QImage>(maskSize(placed), QImage::Format_Alpha8);
    mask->fill(0);
    blend(*mask, placed, mask->rect());
    return mask;
}

// The columns [from, to) of one row where a and b differ, as the first and
// last such column; a null row counts as uncovered.
std::pair<int, int> rowDifference(const uchar* a, const uchar* b, int from, int to)
{
    static const std::vector<uchar> Uncovered(TextMask::MaxSide, 0);
    a = a ? a : Uncovered.data();
    b = b ? b : Uncovered.data();
    const auto mismatch = std::mismatch(a + from, a + to, b + from);
    if (mismatch.first == a + to)
        return {-1, -1};
    int last = to - 1;
    while (a[last] == b[last])
        --last;
    return {static_cast<int>(mismatch.first - a), last};
}

// The smallest rectangle within area holding every pixel whose coverage
// differs; pixels outside an image count as uncovered.
QRect compare(const QImage& before, const QImage& after, const QRect& area)
{
    // Row by row in up to three spans: where both images have the column,
    // and past the narrower one, where only the wider one has it.
    const auto row = [](const QImage& image, int y) { return y < image.height() ? image.constScanLine(y) : nullptr; };
    const int common = std::min(before.width(), after.width());
    int left = area.right() + 1;
    int right = area.left() - 1;
    int topRow = area.bottom() + 1;
    int bottomRow = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* a = row(before, y);
        const uchar* b = row(after, y);
        const int split = std::clamp(common, area.left(), area.right() + 1);
        const int end = area.right() + 1;
        const std::pair<int, int> spans[] = {rowDifference(a, b, area.left(), split),
            rowDifference(before.width() > split ? a : nullptr, after.width() > split ? b : nullptr, split, end)};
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
    return QRect(left, topRow, right - left + 1, bottomRow - topRow + 1);
}

QRect compareWhole(const QImage& before, const QImage& after)
{
    return compare(
        before, after, QRect(0, 0, std::max(before.width(), after.width()), std::max(before.height(), after.height())));
}

// The new mask from the one it replaces: the cells of glyphs that left or
// came are cleared and every glyph reaching into them is copied again. Every
// other pixel is covered by the same glyphs as before, so it is copied (or
// stays uncovered where the mask grew).
Entry redraw(const Entry& base, const QString& caption, const QFont& font, std::vector<Placed> placed)
{
    Entry entry{caption, font, nullptr, std::move(placed), base.mask->cacheKey(), QRect()};
    const QImage& before = *base.mask;
    QRect dirty;
    for (const Placed& p : entry.placed) {
        if (std::find(base.placed.begin(), base.placed.end(), p) == base.placed.end())
            dirty |= p.cell();
    }
    for (const Placed& p : base.placed) {
        if (std::find(entry.placed.begin(), entry.placed.end(), p) == entry.placed.end())
            dirty |= p.cell();
    }
    const QSize size = maskSize(entry.placed);
    std::shared_ptr<QImage> mask;
    if (size == before.size()) {
        mask = std::make_shared<QImage>(before.copy());
    } else {
        mask = std::make_shared<QImage>(size, QImage::Format_Alpha8);
        mask->fill(0);
        const int width = std::min(size.width(), before.width());
        for (int y = 0; y < std::min(size.height(), before.height()); ++y)
            std::copy_n(before.constScanLine(y), width, mask->scanLine(y));
    }
    const QRect cleared = dirty & mask->rect();
    for (int y = cleared.top(); y <= cleared.bottom(); ++y)
        std::fill_n(mask->scanLine(y) + cleared.left(), cleared.width(), uchar(0));
    blend(*mask, entry.placed, cleared);
    const QRect either(0, 0, std::max(size.width(), before.width()), std::max(size.height(), before.height()));
    entry.changed = compare(before, *mask, dirty & either);
    entry.mask = std::move(mask);
    return entry;
}

const Entry& keep(Entry entry)
{
    std::deque<Entry>& kept = masks();
    // A mask that no label shows any more is of no use once a newer one is
    // made (a clock's second before last): only the copies of one text ask
    // for the same change, one right after another.
    kept.erase(
        std::remove_if(kept.begin(), kept.end(), [](const Entry& e) { return e.mask.use_count() == 1; }), kept.end());
    kept.push_front(std::move(entry));
    if (kept.size() > TextMask::Kept)
        kept.pop_back();
    return kept.front();
}

const Entry* findKept(const QString& caption, const QFont& font)
{
    std::deque<Entry>& kept = masks();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->caption == caption && it->font == font) {
            Entry hit = std::move(*it);
            kept.erase(it);
            kept.push_front(std::move(hit));
            return &kept.front();
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<const QImage> TextMask::render(const QString& caption, const QFont& font)
{
    if (const Entry* hit = findKept(caption, font))
        return hit->mask;
    std::vector<Placed> placed = placeCaption(caption, font, true);
    std::shared_ptr<const QImage> mask = drawAll(placed);
    return keep(Entry{caption, font, mask, std::move(placed), 0, QRect()}).mask;
}

TextMask::Change TextMask::change(
    const std::shared_ptr<const QImage>& before, const QString& caption, const QFont& font)
{
    if (const Entry* hit = findKept(caption, font)) {
        if (hit->mask == before)
            return Change{hit->mask, QRect()};
        // The copies of an outlined text ask for the same change one after
        // another.
        if (hit->base == before->cacheKey())
            return Change{hit->mask, hit->changed};
        return Change{hit->mask, compareWhole(*before, *hit->mask)};
    }
    std::vector<Placed> placed = placeCaption(caption, font, true);
    const std::deque<Entry>& kept = masks();
    const auto base = std::find_if(kept.begin(), kept.end(), [&](const Entry& e) { return e.mask == before; });
    if (base != kept.end()) {
        const Entry& made = keep(redraw(*base, caption, font, std::move(placed)));
        return Change{made.mask, made.changed};
    }
    std::shared_ptr<const QImage> mask = drawAll(placed);
    const QRect changed = compareWhole(*before, *mask);
    return Change{keep(Entry{caption, font, mask, std::move(placed), before->cacheKey(), changed}).mask, changed};
}

QImage TextMask::laidOutWhole(const QString& caption, const QFont& font)
{
    return *drawAll(placeCaption(caption, font, false));
}

bool TextMask::placesByCharacter(const QString& line, const QFont& font)
{
    std::vector<Placed> placed;
    return placeByCharacter(placed, line, font, 0, QFontMetricsF(font).ascent());
}

void TextMask::forget()
{
    masks().clear();
    fontShapes().clear();
    ruleStarts().clear();
    glyphs().clear();
}

bool TextMask::isPlausibleGlyph(const QRectF& bounds, qreal pixelSize)
{
    const qreal reach = MaxInkEms * std::max<qreal>(pixelSize, 1);
    return bounds.left() >= -reach && bounds.top() >= -reach && bounds.right() <= reach && bounds.bottom() <= reach;
}

} // namespace forms
