/*
 * Answers metrics, layout and glyph queries through Qt's font engine. A font and scale first
 * become a QFont in the shared state; QTextLayout shapes a line with it, and each glyph run that
 * comes back names the raw font it uses, which becomes a face that can be asked for boxes,
 * coverage and tables. Fonts and faces stay cached until the application's fonts change, which
 * also raises the generation number. Faces already handed out live on through their shared
 * pointers.
 */
#include "backends/qt/text/QtGlyphSource.h"

#include "backends/qt/text/QtFont.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace text {

namespace {

QString viewOf(std::u16string_view text)
{
    // The string borrows the caller's characters without copying them, so it must not outlive the
    // text.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string faceKey(const QRawFont& font)
{
    // Raw fonts that agree in all five parts share one face. A bold upright face of family F at 16
    // pixels gives "F|Bold|16|700|0", and the same face at 17 pixels gets a key of its own.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(font.familyName(), font.styleName())
        .arg(font.pixelSize())
        .arg(font.weight())
        .arg(static_cast<int>(font.style()))
        .toStdString();
}

class QtFace final : public Face {
public:
    QtFace(QRawFont font, std::string key)
        : m_font(std::move(font))
        , m_key(std::move(key))
    {
    }

    const std::string& key() const override { return m_key; }
    std::string familyName() const override { return m_font.familyName().toStdString(); }
    double pixelSize() const override { return m_font.pixelSize(); }

    std::vector<std::uint32_t> glyphIndexes(std::u16string_view text) const override
    {
        const QList<quint32> indexes = m_font.glyphIndexesForString(viewOf(text));
        return std::vector<std::uint32_t>(indexes.begin(), indexes.end());
    }

    GlyphBox boundingBox(std::uint32_t glyph) const override
    {
        const QRectF box = m_font.boundingRect(glyph);
        // Edges, not sizes: left 1, top -9, width 6 and height 9 become 1, -9, 7, 0.
        return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    }

    // FreeType's own rendering of the glyph, placed by its bounding box: Qt's
    // path filler would hand large glyphs to a pool of threads.
    CoverageImage coverage(std::uint32_t glyph, raster::Rect cell) const override
    {
        const QRect bounds(cell.left, cell.top, static_cast<int>(cell.width()), static_cast<int>(cell.height()));
        QImage image;
        // A cell of exactly 256 pixels still goes to the font engine; 257 is the first width
        // filled from the outline.
        if (bounds.width() > QtGlyphSource::MaxRasterWidth) {
            image = QImage(bounds.size(), QImage::Format_Alpha8);
            // A new QImage holds uninitialised memory, so it is cleared before anything is painted
            // over it.
            image.fill(0);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Brings the cell's top left corner to the image's origin: a cell at left 2, top -10
            // shifts the outline by -2 and +10.
            painter.translate(-bounds.x(), -bounds.y());
            painter.fillPath(m_font.pathForGlyph(glyph), Qt::black);
        } else {
            image = m_font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
            // The row copy below needs one byte per pixel and the cell's exact size. An alpha map
            // that differs, a null one included, is replaced by drawing the glyph as a run of one
            // on a cleared image.
            if (image.format() != QImage::Format_Alpha8 || image.size() != bounds.size()) {
                image = QImage(bounds.size(), QImage::Format_Alpha8);
                image.fill(0);
                QGlyphRun run;
                run.setRawFont(m_font);
                run.setGlyphIndexes({glyph});
                run.setPositions({QPointF(-bounds.x(), -bounds.y())});
                QPainter painter(&image);
                painter.drawGlyphRun(QPointF(0, 0), run);
            }
        }
        CoverageImage coverage(image.width(), image.height());
        // QImage pads its scan lines to four bytes, so rows are copied one at a time, without the
        // padding.
        for (int y = 0; y < image.height(); ++y)
            std::copy_n(image.constScanLine(y), image.width(), coverage.row(y));
        return coverage;
    }

    std::vector<std::uint8_t> table(std::string_view tag) const override
    {
        // The std::string supplies the terminating null that a string_view need not have. A table
        // the font lacks comes back empty.
        const QByteArray bytes = m_font.fontTable(std::string(tag).c_str());
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }

private:
    QRawFont m_font;
    std::string m_key;
};

} // namespace

struct QtGlyphSource::State {
    struct Resolved {
        Font font;
        double scale;
        QFont qfont;
    };

    std::uint64_t generation = 0;
    QMetaObject::Connection watching;
    // A handful of fonts is the usual case; resolving one costs more than
    // laying out a line.
    std::vector<Resolved> fonts;
    std::map<std::string, std::shared_ptr<const QtFace>> faces;

    // The reference points into the vector and holds only until a later call changes it or the
    // fonts change, so callers use it at once.
    const QFont& resolve(const Font& font, double scale)
    {
        // Connected on first use, because the source may be built before the application object
        // exists.
        if (!watching && qGuiApp) {
            watching = QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
                ++generation;
                fonts.clear();
                faces.clear();
            });
        }
        for (const Resolved& known : fonts) {
            if (known.scale == scale && known.font == font)
                return known.qfont;
        }
        constexpr std::size_t Capacity = 16;
        // The entry added first goes, however lately it was used.
        if (fonts.size() == Capacity)
            fonts.erase(fonts.begin());
        fonts.push_back({font, scale, toQFont(font, scale)});
        return fonts.back().qfont;
    }

    std::shared_ptr<const QtFace> faceOf(const QRawFont& raw)
    {
        std::string key = faceKey(raw);
        const auto found = faces.find(key);
        if (found != faces.end())
            return found->second;
        // The face takes a copy of the key, because the original is moved into the map afterwards.
        auto face = std::make_shared<const QtFace>(raw, key);
        faces.emplace(std::move(key), face);
        return face;
    }
};

QtGlyphSource::QtGlyphSource()
    : m_state(std::make_unique<State>())
{
}

// The font change handler captures the state, so it is disconnected before the state is destroyed.
// Disconnecting a connection that was never made does nothing.
QtGlyphSource::~QtGlyphSource() { QObject::disconnect(m_state->watching); }

LineMetrics QtGlyphSource::lineMetrics(const Font& font, double scale)
{
    const QFontMetricsF metrics(m_state->resolve(font, scale));
    // Line spacing is the font's height plus its leading, the distance from one baseline to the
    // next.
    return {metrics.ascent(), metrics.lineSpacing()};
}

namespace {

// One line, unwrapped, its trailing blanks counted in its width.
struct OneLine {
    QTextLayout layout;
    // Refers to data inside the layout, so it is usable only while the layout lives.
    QTextLine line;

    // Unlike viewOf, this copies the text, so the layout does not depend on the caller's buffer.
    OneLine(std::u16string_view text, const QFont& font)
        : layout(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())), font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }
};

} // namespace

std::optional<LaidOutLine> QtGlyphSource::layOutLine(std::u16string_view text, const Font& font, double scale)
{
    OneLine one(text, m_state->resolve(font, scale));
    if (!one.line.isValid())
        return std::nullopt;
    LaidOutLine laidOut;
    laidOut.ascent = one.line.ascent();
    laidOut.width = one.line.naturalTextWidth();
    // Qt starts a new run where it falls back to another font, so one line of Latin and Chinese
    // text can give two runs with different faces.
    for (const QGlyphRun& run : one.layout.glyphRuns()) {
        GlyphRun& glyphs = laidOut.runs.emplace_back();
        glyphs.face = m_state->faceOf(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        glyphs.glyphs.reserve(static_cast<std::size_t>(indexes.size()));
        // Indexes and positions run in parallel: entry i of each describes the same glyph.
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.glyphs.push_back({indexes[i], positions[i].x(), positions[i].y()});
    }
    return laidOut;
}

double QtGlyphSource::textWidth(std::u16string_view text, const Font& font, double scale)
{
    OneLine one(text, m_state->resolve(font, scale));
    return one.line.isValid() ? one.line.naturalTextWidth() : 0.0;
}

std::uint64_t QtGlyphSource::generation() const { return m_state->generation; }

// Without noquote, qWarning would put the message in quotation marks.
void QtGlyphSource::warn(const std::string& message) { qWarning().noquote() << QString::fromStdString(message); }

// Members are destroyed in reverse order of declaration, so each installation ends before the
// source or painter it was given.
InstalledQtGlyphSource::InstalledQtGlyphSource()
    : m_installed(m_source)
    , m_captionsInstalled(m_captions)
{
}

InstalledQtGlyphSource::~InstalledQtGlyphSource() = default;

} // namespace text
