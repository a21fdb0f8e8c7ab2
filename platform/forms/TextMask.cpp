#include "platform/forms/TextMask.h"

#include <QDebug>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace forms {

namespace {

struct Entry {
    QString caption;
    QFont font;
    std::shared_ptr<const QImage> mask;
};

struct Glyph {
    QImage coverage; // Alpha8
    QPoint offset; // of the image's top-left corner from the glyph's origin
};

QList<QStringView> splitLines(const QString& caption)
{
    QList<QStringView> lines;
    QStringView rest(caption);
    while (true) {
        const qsizetype cr = rest.indexOf(u'\r');
        const qsizetype lf = rest.indexOf(u'\n');
        const qsizetype at = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        if (at < 0) {
            lines.append(rest);
            return lines;
        }
        lines.append(rest.left(at));
        rest = rest.mid(at + (rest.mid(at).startsWith(u"\r\n") ? 2 : 1));
    }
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
// references a caption's layout holds stay valid.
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

QRect compare(const QImage& before, const QImage& after);

struct Placed {
    const Glyph* glyph;
    QPoint at;
};

std::shared_ptr<const QImage> draw(const QString& caption, const QFont& font)
{
    const QFontMetricsF metrics(font);
    std::vector<Placed> placed;
    QRect ink;
    qreal top = 0;
    for (QStringView line : splitLines(caption)) {
        QTextLayout layout(line.toString(), font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        layout.endLayout();
        if (textLine.isValid()) {
            // The baseline lies one ascent of the label's own font below the
            // line's top, whatever font the glyphs come from.
            const qreal baseline = top + metrics.ascent() - textLine.ascent();
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QRawFont raw = run.rawFont();
                const QString key = rawFontKey(raw);
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < indexes.size(); ++i) {
                    const Glyph& glyph = glyphFor(raw, key, indexes[i]);
                    if (glyph.coverage.isNull())
                        continue;
                    const QPoint origin(static_cast<int>(std::lround(positions[i].x())),
                        static_cast<int>(std::lround(positions[i].y() + baseline)));
                    placed.push_back(Placed{&glyph, origin + glyph.offset});
                    ink |= QRect(origin + glyph.offset, glyph.coverage.size());
                }
            }
        }
        top += metrics.lineSpacing();
    }

    // Ink left of or above the line's origin is cut, as the label would clip
    // it; so is ink past MaxSide, where only a damaged font's advances put it.
    auto mask = std::make_shared<QImage>(
        QSize(std::clamp(ink.right() + 1, 1, TextMask::MaxSide), std::clamp(ink.bottom() + 1, 1, TextMask::MaxSide)),
        QImage::Format_Alpha8);
    mask->fill(0);
    for (const Placed& p : placed) {
        const QRect target = QRect(p.at, p.glyph->coverage.size()) & mask->rect();
        for (int y = target.top(); y <= target.bottom(); ++y) {
            const uchar* from = p.glyph->coverage.constScanLine(y - p.at.y()) + (target.left() - p.at.x());
            uchar* to = mask->scanLine(y) + target.left();
            for (int x = 0; x < target.width(); ++x)
                to[x] = std::max(to[x], from[x]);
        }
    }
    return mask;
}

} // namespace

std::shared_ptr<const QImage> TextMask::render(const QString& caption, const QFont& font)
{
    std::deque<Entry>& kept = masks();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->caption == caption && it->font == font) {
            Entry hit = *it;
            kept.erase(it);
            kept.push_front(hit);
            return hit.mask;
        }
    }
    kept.push_front(Entry{caption, font, draw(caption, font)});
    if (kept.size() > Kept)
        kept.pop_back();
    return kept.front().mask;
}

void TextMask::forget()
{
    masks().clear();
    glyphs().clear();
}

bool TextMask::isPlausibleGlyph(const QRectF& bounds, qreal pixelSize)
{
    const qreal reach = MaxInkEms * std::max<qreal>(pixelSize, 1);
    return bounds.left() >= -reach && bounds.top() >= -reach && bounds.right() <= reach && bounds.bottom() <= reach;
}

QRect TextMask::difference(const QImage& before, const QImage& after)
{
    if (&before == &after)
        return {};
    // The copies of an outlined text ask for the same pair one after another.
    static std::tuple<qint64, qint64, QRect> last{0, 0, QRect()};
    if (std::get<0>(last) == before.cacheKey() && std::get<1>(last) == after.cacheKey())
        return std::get<2>(last);
    const QRect found = compare(before, after);
    last = {before.cacheKey(), after.cacheKey(), found};
    return found;
}

namespace {

QRect compare(const QImage& before, const QImage& after)
{
    const int width = std::max(before.width(), after.width());
    const int height = std::max(before.height(), after.height());
    int left = width;
    int right = -1;
    int topRow = height;
    int bottomRow = -1;
    const auto at = [](const QImage& image, int x, int y) -> uchar {
        return x < image.width() && y < image.height() ? image.constScanLine(y)[x] : 0;
    };
    for (int y = 0; y < height; ++y) {
        int first = -1;
        int last = -1;
        if (y < before.height() && y < after.height() && before.width() == after.width()) {
            const uchar* a = before.constScanLine(y);
            const uchar* b = after.constScanLine(y);
            if (std::equal(a, a + width, b))
                continue;
            first = static_cast<int>(std::mismatch(a, a + width, b).first - a);
            last = width - 1 -
                static_cast<int>(std::mismatch(std::make_reverse_iterator(a + width), std::make_reverse_iterator(a),
                                     std::make_reverse_iterator(b + width))
                                     .first -
                    std::make_reverse_iterator(a + width));
        } else {
            for (int x = 0; x < width; ++x) {
                if (at(before, x, y) != at(after, x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            if (first < 0)
                continue;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        topRow = std::min(topRow, y);
        bottomRow = y;
    }
    if (right < 0)
        return {};
    return QRect(left, topRow, right - left + 1, bottomRow - topRow + 1);
}

} // namespace

} // namespace forms
