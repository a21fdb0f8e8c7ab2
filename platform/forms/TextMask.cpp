#include "TextMask.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <deque>

namespace forms {

namespace {

struct Entry {
    QString caption;
    QString fontKey;
    std::shared_ptr<const QImage> mask;
};

QList<QStringView> splitLines(const QString &caption)
{
    QList<QStringView> lines;
    QStringView rest(caption);
    while (true) {
        const qsizetype cr = rest.indexOf(u'\r');
        const qsizetype lf = rest.indexOf(u'\n');
        qsizetype at = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        if (at < 0) {
            lines.append(rest);
            return lines;
        }
        lines.append(rest.left(at));
        const qsizetype breakLength = rest.mid(at).startsWith(u"\r\n") ? 2 : 1;
        rest = rest.mid(at + breakLength);
    }
}

std::shared_ptr<const QImage> draw(const QString &caption, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QList<QStringView> lines = splitLines(caption);
    qreal width = 0;
    for (QStringView line : lines) {
        const QString text = line.toString();
        width = std::max({width, metrics.horizontalAdvance(text), metrics.boundingRect(text).right()});
    }
    // Room for glyphs that reach past their advance or below the descent.
    const qreal overhang = font.pixelSize() / 4.0;
    const QSize size(static_cast<int>(std::ceil(width + overhang)),
                     static_cast<int>(std::ceil(metrics.lineSpacing() * lines.size() + overhang)));
    auto mask = std::make_shared<QImage>(size, QImage::Format_Alpha8);
    mask->fill(0);
    QPainter painter(mask.get());
    painter.setFont(font);
    painter.setPen(Qt::black);
    qreal baseline = metrics.ascent();
    for (QStringView line : lines) {
        painter.drawText(QPointF(0, baseline), line.toString());
        baseline += metrics.lineSpacing();
    }
    return mask;
}

} // namespace

std::shared_ptr<const QImage> TextMask::render(const QString &caption, const QFont &font)
{
    static std::deque<Entry> kept;
    const QString fontKey = font.key();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->caption == caption && it->fontKey == fontKey) {
            Entry hit = *it;
            kept.erase(it);
            kept.push_front(hit);
            return hit.mask;
        }
    }
    kept.push_front(Entry{caption, fontKey, draw(caption, font)});
    if (kept.size() > Kept)
        kept.pop_back();
    return kept.front().mask;
}

} // namespace forms
