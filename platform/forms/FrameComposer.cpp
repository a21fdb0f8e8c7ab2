#include "platform/forms/FrameComposer.h"

#include "platform/forms/Label.h"
#include "platform/forms/QtValues.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace forms {

namespace {

constexpr int CoveredAlpha = 128;

QRgb opaque(QRgb colour) { return colour | 0xFF000000u; }

// Each of the four 8-bit channels times alpha / 255, rounded.
inline QRgb byteMul(QRgb x, uint alpha)
{
    uint redBlue = (x & 0x00FF00FFu) * alpha;
    redBlue = (redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8;
    uint alphaGreen = ((x >> 8) & 0x00FF00FFu) * alpha;
    alphaGreen = alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u;
    return (redBlue & 0x00FF00FFu) | (alphaGreen & 0xFF00FF00u);
}

// Whether eight scratch pixels are uncovered and the frame's are the key.
inline bool unchangedKey(const QRgb* in, const QRgb* out, QRgb key)
{
    QRgb covered = 0;
    QRgb other = 0;
    for (int i = 0; i < 8; ++i) {
        covered |= in[i];
        other |= out[i] ^ key;
    }
    return (covered | other) == 0;
}

// The label's coverage in its colour, over what lies below it in the scratch
// (premultiplied), inside the label and inside rect.
void paintMask(QImage& scratch, const QRect& rect, Label& label)
{
    const QImage& mask = label.mask();
    const QRect area = rect & label.rect() & QRect(label.rect().topLeft(), mask.size());
    if (area.isEmpty())
        return;
    const QRgb colour = opaque(toQRgb(label.foreColor()));
    const uchar* coverageRows = mask.constBits();
    uchar* outRows = scratch.bits();
    for (int y = area.top(); y < area.top() + area.height(); ++y) {
        const uchar* coverage =
            coverageRows + (y - label.rect().y()) * mask.bytesPerLine() + (area.x() - label.rect().x());
        auto* out = reinterpret_cast<QRgb*>(outRows + (y - rect.y()) * scratch.bytesPerLine()) + (area.x() - rect.x());
        const int width = area.width();
        for (int x = 0; x < width; ++x) {
            // Most of a text's mask is uncovered: skip it eight pixels at a time.
            if ((x & 7) == 0 && x + 8 <= width) {
                quint64 eight;
                std::memcpy(&eight, coverage + x, sizeof eight);
                if (eight == 0) {
                    x += 7;
                    continue;
                }
            }
            const uint alpha = coverage[x];
            if (alpha == 0)
                continue;
            out[x] = alpha == 255 ? colour : byteMul(colour, alpha) + byteMul(out[x], 255 - alpha);
        }
    }
}

// The part of the picture inside rect, over the scratch, which starts at
// rect's top-left corner.
void paintPicture(QImage& scratch, const QRect& rect, const QImage& picture)
{
    const QRect area = rect & picture.rect();
    if (area.isEmpty())
        return;
    QPainter painter(&scratch);
    painter.drawImage(area.topLeft() - rect.topLeft(), picture, area);
}

} // namespace

void FrameComposer::resize(QSize size)
{
    m_size = size;
    m_frame = QImage();
    m_rowMade.clear();
}

void FrameComposer::setBackground(QRgb back) { m_back = opaque(back); }

void FrameComposer::setPicture(const QImage& picture)
{
    m_picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void FrameComposer::setColourKey(std::optional<QRgb> key)
{
    const std::optional<QRgb> opaqueKey = key ? std::optional<QRgb>(opaque(*key)) : std::nullopt;
    if (opaqueKey == m_key)
        return;
    m_key = opaqueKey;
    m_frame = QImage();
    m_rowMade.clear();
}

FrameComposer::Change FrameComposer::compose(const QRect& requested, const std::vector<Label*>& labels)
{
    const QRect rect = requested & QRect(QPoint(0, 0), m_size);
    if (rect.isEmpty())
        return {};
    // Made only now, so that a form set up in several steps (size, then key)
    // allocates its frame once. The memory comes zeroed and untouched from
    // the system (calloc maps it fresh at this size) and its rows are filled
    // as they are first written: at start-up each page touched costs a fault.
    if (m_frame.isNull()) {
        const qsizetype bytesPerLine = qsizetype(m_size.width()) * 4;
        void* bits = std::calloc(std::size_t(bytesPerLine) * std::size_t(m_size.height()), 1);
        if (!bits)
            throw std::bad_alloc();
        m_frame = QImage(
            static_cast<uchar*>(bits), m_size.width(), m_size.height(), bytesPerLine, QImage::Format_RGB32,
            [](void* data) { std::free(data); }, bits);
        m_rowMade.assign(std::size_t(m_size.height()), false);
        m_rowFill = m_key.value_or(m_back);
    }

    m_removedRuns.clear();
    m_addedRuns.clear();
    QRect changed;
    const int stripHeight = int(std::clamp<qsizetype>(ScratchBytes / (qsizetype(rect.width()) * 4), 1, StripHeight));
    for (int top = rect.top(); top < rect.top() + rect.height(); top += stripHeight) {
        const QRect strip(rect.left(), top, rect.width(), std::min(stripHeight, rect.top() + rect.height() - top));
        changed |= composeStrip(strip, labels);
    }
    if (changed.isEmpty())
        return {};

    // Rows of one pixel, in order: already the banded form a region holds.
    Change change;
    change.repaint = changed;
    change.removed.setRects(m_removedRuns.data(), static_cast<int>(m_removedRuns.size()));
    change.added.setRects(m_addedRuns.data(), static_cast<int>(m_addedRuns.size()));
    // The runs are kept from one composition to the next, so that a tick
    // allocates none; but not the thousands of the first, when every drawn
    // pixel joins the shape.
    for (std::vector<QRect>* runs : {&m_removedRuns, &m_addedRuns}) {
        if (runs->capacity() > KeptRuns)
            std::vector<QRect>().swap(*runs);
    }
    return change;
}

const QImage& FrameComposer::frame() const
{
    makeRows(0, m_frame.height());
    return m_frame;
}

QImage FrameComposer::framePart(const QRect& requested) const
{
    const QRect rect = requested & m_frame.rect();
    if (rect.isEmpty())
        return {};
    makeRows(rect.y(), rect.height());
    return QImage(m_frame.constScanLine(rect.y()) + qsizetype(rect.x()) * 4, rect.width(), rect.height(),
        m_frame.bytesPerLine(), m_frame.format());
}

void FrameComposer::makeRows(int first, int count) const
{
    for (int y = first; y < first + count; ++y) {
        if (m_rowMade[std::size_t(y)])
            continue;
        auto* line = reinterpret_cast<QRgb*>(m_frame.scanLine(y));
        std::fill(line, line + m_frame.width(), m_rowFill);
        m_rowMade[std::size_t(y)] = true;
    }
}

QRegion FrameComposer::drawn() const
{
    if (!m_key)
        return QRegion(QRect(QPoint(0, 0), m_size));
    return regionOfNonKeyPixels(m_frame.rect());
}

QImage FrameComposer::seeThrough(const QRect& requested) const
{
    const QRect rect = requested & m_frame.rect();
    QImage out(rect.size(), QImage::Format_ARGB32_Premultiplied);
    makeRows(rect.y(), rect.height());
    const QRgb key = m_key.value_or(0);
    for (int y = 0; y < rect.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(m_frame.constScanLine(rect.y() + y)) + rect.x();
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            line[x] = m_key && opaque(in[x]) == key ? 0u : opaque(in[x]);
    }
    return out;
}

QRect FrameComposer::composeStrip(const QRect& rect, const std::vector<Label*>& labels)
{
    const std::size_t pixels = std::size_t(rect.width()) * std::size_t(rect.height());
    if (m_scratch.size() < pixels)
        m_scratch.resize(std::max(pixels, std::size_t(ScratchBytes) / sizeof(QRgb)));
    QImage scratch(reinterpret_cast<uchar*>(m_scratch.data()), rect.width(), rect.height(), qsizetype(rect.width()) * 4,
        QImage::Format_ARGB32_Premultiplied);
    const bool keyedBackground = m_key && *m_key == m_back;
    scratch.fill(keyedBackground ? 0u : m_back);
    if (!keyedBackground)
        paintPicture(scratch, rect, m_picture);
    for (Label* label : labels) {
        if (label->isVisible() && label->rect().intersects(rect))
            paintMask(scratch, rect, *label);
    }

    int changedLeft = rect.width();
    int changedRight = -1;
    int changedTop = rect.height();
    int changedBottom = -1;
    const bool keyed = m_key.has_value();
    const QRgb key = m_key.value_or(0);
    // A pixel that turns into the key or out of it leaves or joins the
    // shape; consecutive ones in a row make one run.
    const auto extend = [](std::vector<QRect>& runs, int x, int y) {
        if (!runs.empty() && runs.back().y() == y && runs.back().x() + runs.back().width() == x)
            runs.back().setWidth(runs.back().width() + 1);
        else
            runs.emplace_back(x, y, 1, 1);
    };
    const auto composed = [&](QRgb in) {
        return !keyedBackground ? opaque(in) : qAlpha(in) >= CoveredAlpha ? opaque(qUnpremultiply(in)) : key;
    };
    const uchar* inRows = scratch.constBits();
    uchar* outRows = m_frame.bits();
    const int width = rect.width();
    for (int y = 0; y < rect.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(inRows + y * scratch.bytesPerLine());
        if (!m_rowMade[std::size_t(rect.y() + y)]) {
            // An unwritten row stays so while all that is composed onto it
            // is its fill.
            if (std::all_of(in, in + width, [&](QRgb pixel) { return composed(pixel) == m_rowFill; }))
                continue;
            makeRows(rect.y() + y, 1);
        }
        auto* out = reinterpret_cast<QRgb*>(outRows + (rect.y() + y) * m_frame.bytesPerLine()) + rect.x();
        for (int x = 0; x < width; ++x) {
            // Most of a strip is the key before and after: skip it eight
            // pixels at a time.
            if (keyedBackground && (x & 7) == 0 && x + 8 <= width && unchangedKey(in + x, out + x, key)) {
                x += 7;
                continue;
            }
            const QRgb pixel = composed(in[x]);
            if (pixel == out[x])
                continue;
            if (keyed && (out[x] == key) != (pixel == key))
                extend(pixel == key ? m_removedRuns : m_addedRuns, rect.x() + x, rect.y() + y);
            out[x] = pixel;
            changedLeft = std::min(changedLeft, x);
            changedRight = std::max(changedRight, x);
            changedTop = std::min(changedTop, y);
            changedBottom = std::max(changedBottom, y);
        }
    }
    if (changedRight < 0)
        return {};
    return QRect(
        rect.x() + changedLeft, rect.y() + changedTop, changedRight - changedLeft + 1, changedBottom - changedTop + 1);
}

QRegion FrameComposer::regionOfNonKeyPixels(const QRect& rect) const
{
    const QRgb key = *m_key;
    std::vector<QRect> runs;
    for (int y = rect.top(); y < rect.top() + rect.height(); ++y) {
        if (!m_rowMade[std::size_t(y)])
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(m_frame.constScanLine(y));
        int x = rect.left();
        const int end = rect.left() + rect.width();
        while (x < end) {
            while (x < end && opaque(line[x]) == key)
                ++x;
            const int start = x;
            while (x < end && opaque(line[x]) != key)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

} // namespace forms
