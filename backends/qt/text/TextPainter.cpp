#include "backends/qt/text/QtCaptionPainter.h"
#include "backends/qt/text/QtFont.h"
#include "platform/text/FaceMapping.h"
#include "platform/text/Lines.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text {

namespace {

// 96 dpi.
constexpr int DotsPerMeter = 3780;

void requireApplication()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        throw std::runtime_error("Text cannot be drawn or measured before the application object "
                                 "(QGuiApplication or QApplication) exists");
    }
}

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The faces fontconfig offers, through Qt's font database.
class QtFaceCatalogue final : public FaceCatalogue {
public:
    bool installed(std::u16string_view family) const override
    {
        return QFontDatabase::families().contains(toQString(family), Qt::CaseInsensitive);
    }

    bool hasChineseGlyphs(std::u16string_view family) const override
    {
        return QFontDatabase::writingSystems(toQString(family)).contains(QFontDatabase::SimplifiedChinese);
    }

    std::vector<std::u16string> chineseFamilies() const override
    {
        std::vector<std::u16string> families;
        for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
            families.push_back(family.toStdU16String());
        return families;
    }

    // Text is still drawn, in the toolkit's default face, with boxes for
    // what it cannot show: a launcher without its captions would be worse.
    std::u16string withoutChineseFace() const override
    {
        static std::once_flag warned;
        std::call_once(warned, [] {
            qWarning("No installed font face has Chinese glyphs; install one (the fonts-arphic-uming package, "
                     "say) to see the captions");
        });
        return QGuiApplication::font().family().toStdU16String();
    }
};

QStringList resolveFamilies(const std::u16string& name)
{
    QStringList families;
    for (const std::u16string& family : text::resolveFamilies(name, QtFaceCatalogue()))
        families.push_back(toQString(family));
    return families;
}

// Cached answers hold until the installed fonts change.
void forgetOnFontChange(std::function<void()> forget)
{
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, std::move(forget));
}

// Resolving asks the font database several questions; a caption is drawn
// many times per redraw, so remember the answer until fonts change.
const QStringList& familiesFor(const std::u16string& name)
{
    static std::map<std::u16string, QStringList> cache;
    static const bool watching = (forgetOnFontChange([] { cache.clear(); }), true);
    (void)watching;
    auto found = cache.find(name);
    if (found == cache.end()) {
        found = cache.emplace(name, resolveFamilies(name)).first;
    }
    return found->second;
}

// A view of one line for the toolkit's calls, without copying it.
QString lineView(std::u16string_view line)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(line.size()));
}

// Metrics and output both go through a paint device at 96 dpi, so that they
// agree with each other whatever the screen's resolution.
const QImage& metricsDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(DotsPerMeter);
        image.setDotsPerMeterY(DotsPerMeter);
        return image;
    }();
    return device;
}

QFont buildQFont(const Font& font, double scale)
{
    QFont result;
    result.setFamilies(familiesFor(font.name));
    result.setPixelSize(pixelSize(font, scale));
    result.setWeight(static_cast<QFont::Weight>(font.weight <= 0 ? 400 : std::min<int>(font.weight, 1000)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikethrough);
    return result;
}

struct LineReach {
    std::u16string line;
    QRect reach;
};

// The toolkit font and its metrics for one font value. Building them costs
// more than painting a whole button face, and a redraw asks several times.
// Keyed on the value: a Font object is shared and may change under us.
struct ResolvedFont {
    Font value;
    QFont font;
    QFontMetrics metrics;
    // Lines drawn lately and their reach (see reachOf). Finding a line's ink
    // shapes it twice, as dear as drawing it, and a caption is drawn with the
    // same lines redraw after redraw.
    mutable std::vector<LineReach> reaches;
    mutable std::size_t nextReach = 0;
};

const ResolvedFont& resolved(const Font& font)
{
    requireApplication();
    constexpr std::size_t Capacity = 16;
    static std::vector<ResolvedFont> cache;
    static std::size_t last = 0;
    static const bool watching = (forgetOnFontChange([] { cache.clear(); }), true);
    (void)watching;
    if (last < cache.size() && cache[last].value == font) {
        return cache[last];
    }
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].value == font) {
            last = i;
            return cache[i];
        }
    }
    QFont qfont = buildQFont(font, 1.0);
    QFontMetrics metrics(qfont, &metricsDevice());
    if (cache.size() < Capacity) {
        cache.push_back({font, std::move(qfont), std::move(metrics), {}, 0});
        last = cache.size() - 1;
    } else {
        // Round robin: a handful of fonts is the usual case, so any one will do.
        last = (last + 1) % Capacity;
        cache[last] = {font, std::move(qfont), std::move(metrics), {}, 0};
    }
    return cache[last];
}

// Relative to a line's origin on its baseline, where its ink may reach
// before widening for anti-aliasing: its glyphs' ink and its advance box
// (underline, strike-out).
QRect reachOf(const ResolvedFont& font, std::u16string_view line)
{
    constexpr std::size_t Capacity = 16;
    for (const LineReach& known : font.reaches) {
        if (known.line == line) {
            return known.reach;
        }
    }
    const QString view = lineView(line);
    const QFontMetrics& metrics = font.metrics;
    const QRect reach =
        metrics.boundingRect(view) | QRect(0, -metrics.ascent(), metrics.horizontalAdvance(view), metrics.height());
    if (font.reaches.size() < Capacity) {
        font.reaches.push_back({std::u16string(line), reach});
    } else {
        font.reaches[font.nextReach] = {std::u16string(line), reach};
        font.nextReach = (font.nextReach + 1) % Capacity;
    }
    return reach;
}

// The transparent layer drawText paints glyphs on, kept with its paint engine
// from call to call: a new image, its clearing and its engine cost more than
// the glyphs. It only grows, and between calls every pixel of it is 0.
QImage& layerOfAtLeast(QSize size)
{
    thread_local QImage layer;
    if (layer.width() < size.width() || layer.height() < size.height()) {
        layer = QImage(std::max(layer.width(), size.width()), std::max(layer.height(), size.height()),
            QImage::Format_ARGB32_Premultiplied);
        layer.setDotsPerMeterX(DotsPerMeter);
        layer.setDotsPerMeterY(DotsPerMeter);
        layer.fill(Qt::transparent);
    }
    return layer;
}

// Each 8-bit channel of x times a / 255, rounded as the toolkit rounds it:
// t = channel * a, then (t + t / 256 + 128) / 256.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t redBlue = (x & 0xFF00FFu) * a;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    std::uint32_t alphaGreen = ((x >> 8) & 0xFF00FFu) * a;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

// The toolkit's source-over of premultiplied layer pixels s on opaque
// pixels: s + pixel * (255 - alpha(s)) / 255, each product rounded as
// byteMul rounds it. That is s where s is opaque and the pixel where s is 0
// (byteMul(p, 255) = p), so one formula serves every pixel, and a channel
// sum never carries: s's channels are at most alpha(s). Each layer pixel
// goes back to 0 once used.
void blendRow(std::uint32_t* source, std::uint32_t* target, std::size_t width)
{
    std::size_t column = 0;
#if defined(__SSE2__)
    // Four pixels at a time, skipping those without coverage.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const auto products = [&](__m128i pixels, __m128i factors) {
        const __m128i t = _mm_mullo_epi16(pixels, factors);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    for (; column + 4 <= width; column += 4) {
        auto* const from = reinterpret_cast<__m128i*>(source + column);
        const __m128i s = _mm_loadu_si128(from);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) {
            continue;
        }
        auto* const onto = reinterpret_cast<__m128i*>(target + column);
        const __m128i pixels = _mm_loadu_si128(onto);
        // 255 - alpha(s) in both 16-bit halves of each pixel, then in all four channels of it.
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i inverse = _mm_sub_epi16(full, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        const __m128i low = products(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(inverse, inverse));
        const __m128i high = products(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(inverse, inverse));
        _mm_storeu_si128(onto, _mm_add_epi32(s, _mm_packus_epi16(low, high)));
        _mm_storeu_si128(from, zero);
    }
#endif
    for (; column < width; ++column) {
        const std::uint32_t s = source[column];
        if (s != 0) {
            target[column] = s + byteMul(target[column], 255 - (s >> 24));
            source[column] = 0;
        }
    }
}

} // namespace

QFont toQFont(const Font& font, double scale)
{
    if (scale == 1.0) {
        return resolved(font).font;
    }
    requireApplication();
    return buildQFont(font, scale);
}

std::vector<std::u16string> QtCaptionPainter::families(const Font& font)
{
    requireApplication();
    std::vector<std::u16string> result;
    for (const QString& family : familiesFor(font.name)) {
        result.push_back(family.toStdU16String());
    }
    return result;
}

TextExtent QtCaptionPainter::measure(const Font& font, std::u16string_view text)
{
    const QFontMetrics& metrics = resolved(font).metrics;
    TextExtent extent;
    std::int32_t lines = 0;
    forEachLine(text, [&](std::u16string_view line) {
        ++lines;
        if (!line.empty()) {
            extent.width = std::max(extent.width, metrics.horizontalAdvance(lineView(line)));
        }
    });
    extent.height = metrics.height() * lines;
    return extent;
}

void QtCaptionPainter::draw(raster::Image& image, const Font& font, std::int32_t x, std::int32_t y,
    raster::Colour colour, std::u16string_view text)
{
    const ResolvedFont& resolvedFont = resolved(font);
    const bool anyGlyph = text.find_first_not_of(u"\r\n") != std::u16string_view::npos;
    if (image.width() == 0 || image.height() == 0 || !anyGlyph) {
        return;
    }
    // Where each line's ink may reach: its glyphs' ink and its advance box
    // (underline, strike-out), widened for anti-aliased edges at sub-pixel
    // glyph positions. Lines whose box lies over a line height off the image
    // leave no ink on it.
    const QFontMetrics& metrics = resolvedFont.metrics;
    std::vector<std::pair<std::u16string_view, QPointF>> lines;
    std::int64_t left = image.width();
    std::int64_t right = 0;
    std::int64_t top = y;
    std::int64_t reachTop = image.height();
    std::int64_t reachBottom = 0;
    forEachLine(text, [&](std::u16string_view line) {
        if (!line.empty() && top + 2 * metrics.height() > 0 && top - metrics.height() < image.height()) {
            const QRect ink = reachOf(resolvedFont, line);
            const std::int64_t baseline = top + metrics.ascent();
            left = std::min<std::int64_t>(left, x + ink.left() - 2);
            right = std::max<std::int64_t>(right, x + ink.right() + 3);
            reachTop = std::min<std::int64_t>(reachTop, baseline + ink.top() - 2);
            reachBottom = std::max<std::int64_t>(reachBottom, baseline + ink.bottom() + 3);
            lines.emplace_back(line, QPointF(static_cast<double>(x), static_cast<double>(baseline)));
        }
        top += metrics.height();
    });
    left = std::max<std::int64_t>(left, 0);
    right = std::min<std::int64_t>(right, image.width());
    reachTop = std::max<std::int64_t>(reachTop, 0);
    reachBottom = std::min<std::int64_t>(reachBottom, image.height());
    if (left >= right || reachTop >= reachBottom) {
        return;
    }
    const QRect area(static_cast<int>(left), static_cast<int>(reachTop), static_cast<int>(right - left),
        static_cast<int>(reachBottom - reachTop));
    // The glyphs' coverage goes onto a transparent layer first, then the
    // layer over the pixels: every pixel becomes colour * coverage + pixel *
    // (1 - coverage) in its stored values, as a label's coverage mask is
    // blended. Painted straight onto opaque pixels, the toolkit would blend
    // the faces whose outlines it darkens (CFF faces such as Noto Sans CJK)
    // in linear light instead, and a caption would come out heavier or
    // lighter than a label of the same face.
    QImage& layer = layerOfAtLeast(area.size());
    if (layer.isNull()) {
        return; // out of memory, as the toolkit's own drawing gives up
    }
    {
        QPainter painter(&layer);
        // As on a layer of the area's size: what reaches past it is cut.
        painter.setClipRect(QRect(QPoint(0, 0), area.size()));
        painter.setFont(resolvedFont.font);
        painter.setPen(QColor(colour.red(), colour.green(), colour.blue()));
        // The layer has the metrics device's resolution, so its metrics are the cached ones.
        for (const auto& [line, origin] : lines) {
            painter.drawText(origin - QPointF(area.topLeft()), lineView(line));
        }
    }
    std::uint32_t* const layerBits = reinterpret_cast<std::uint32_t*>(layer.bits());
    const std::size_t layerStride = static_cast<std::size_t>(layer.bytesPerLine()) / 4;
    const std::size_t imageStride = static_cast<std::size_t>(image.width());
    for (int row = 0; row < area.height(); ++row) {
        blendRow(layerBits + static_cast<std::size_t>(row) * layerStride,
            image.bits() + static_cast<std::size_t>(area.top() + row) * imageStride +
                static_cast<std::size_t>(area.left()),
            static_cast<std::size_t>(area.width()));
    }
}

} // namespace text
