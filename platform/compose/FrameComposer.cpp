#include "platform/compose/FrameComposer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace compose {

namespace {

using raster::Rect;

constexpr std::uint32_t CoveredAlpha = 128;

std::uint32_t opaque(std::uint32_t colour) { return colour | 0xFF000000u; }

std::uint32_t alphaOf(std::uint32_t pixel) { return pixel >> 24; }

// Each of the four 8-bit channels times alpha / 255, rounded.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t alpha)
{
    std::uint32_t redBlue = (x & 0x00FF00FFu) * alpha;
    redBlue = (redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8;
    std::uint32_t alphaGreen = ((x >> 8) & 0x00FF00FFu) * alpha;
    alphaGreen = alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u;
    return (redBlue & 0x00FF00FFu) | (alphaGreen & 0xFF00FF00u);
}

// A premultiplied pixel's own colour: each channel times 255 / alpha, halves
// rounded up (as 0x00FF00FF / alpha in 16.16 fixed point).
inline std::uint32_t unpremultiply(std::uint32_t pixel)
{
    const std::uint32_t alpha = alphaOf(pixel);
    if (alpha == 255 || alpha == 0)
        return alpha == 0 ? 0 : pixel;
    const std::uint32_t inverse = 0x00FF00FFu / alpha;
    const auto channel = [&](int shift) { return (((pixel >> shift) & 0xFF) * inverse + 0x8000) >> 16; };
    return alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// Whether eight scratch pixels are uncovered and the frame's are the key.
inline bool unchangedKey(const std::uint32_t* in, const std::uint32_t* out, std::uint32_t key)
{
    std::uint32_t covered = 0;
    std::uint32_t other = 0;
    for (int i = 0; i < 8; ++i) {
        covered |= in[i];
        other |= out[i] ^ key;
    }
    return (covered | other) == 0;
}

// A text's coverage in its colour, over what lies below it in the scratch
// (premultiplied, starting at rect's top-left corner), inside the text's
// rectangle and inside rect.
void paintText(std::uint32_t* scratch, Rect rect, const TextLayer& text)
{
    const Coverage& mask = text.coverage;
    const Rect area = rect.intersected(text.rect).intersected(
        {text.rect.left, text.rect.top, text.rect.left + mask.width, text.rect.top + mask.height});
    if (area.isEmpty())
        return;
    const std::uint32_t colour = opaque(text.colour);
    const std::int32_t width = std::int32_t(area.width());
    const std::ptrdiff_t scratchStride = rect.width();
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* coverage = mask.bits + (y - text.rect.top) * mask.stride + (area.left - text.rect.left);
        std::uint32_t* out = scratch + (y - rect.top) * scratchStride + (area.left - rect.left);
        for (std::int32_t x = 0; x < width; ++x) {
            // Most of a text's mask is uncovered: skip it eight pixels at a time.
            if ((x & 7) == 0 && x + 8 <= width) {
                std::uint64_t eight;
                std::memcpy(&eight, coverage + x, sizeof eight);
                if (eight == 0) {
                    x += 7;
                    continue;
                }
            }
            const std::uint32_t alpha = coverage[x];
            if (alpha == 0)
                continue;
            out[x] = alpha == 255 ? colour : byteMul(colour, alpha) + byteMul(out[x], 255 - alpha);
        }
    }
}

// The part of the picture inside rect over the scratch, source over.
void paintPicture(std::uint32_t* scratch, Rect rect, const std::vector<std::uint32_t>& picture, std::int32_t width,
    std::int32_t height)
{
    const Rect area = rect.intersected({0, 0, width, height});
    if (area.isEmpty())
        return;
    const std::ptrdiff_t scratchStride = rect.width();
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* in = picture.data() + std::size_t(y) * std::size_t(width) + area.left;
        std::uint32_t* out = scratch + (y - rect.top) * scratchStride + (area.left - rect.left);
        for (std::int64_t x = 0; x < area.width(); ++x) {
            const std::uint32_t alpha = alphaOf(in[x]);
            out[x] = alpha == 255 ? in[x] : in[x] + byteMul(out[x], 255 - alpha);
        }
    }
}

} // namespace

void FrameComposer::Free::operator()(std::uint32_t* bits) const { std::free(bits); }

void FrameComposer::resize(std::int32_t width, std::int32_t height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_frame.reset();
    m_rowMade.clear();
}

void FrameComposer::setBackground(std::uint32_t back) { m_back = opaque(back); }

void FrameComposer::setPicture(PixelView premultiplied)
{
    m_pictureWidth = premultiplied.width;
    m_pictureHeight = premultiplied.height;
    m_picture.clear();
    m_picture.reserve(std::size_t(m_pictureWidth) * std::size_t(m_pictureHeight));
    for (std::int32_t y = 0; y < m_pictureHeight; ++y) {
        const std::uint32_t* line = premultiplied.bits + y * premultiplied.stride;
        m_picture.insert(m_picture.end(), line, line + m_pictureWidth);
    }
}

void FrameComposer::setColourKey(std::optional<std::uint32_t> key)
{
    const std::optional<std::uint32_t> opaqueKey = key ? std::optional<std::uint32_t>(opaque(*key)) : std::nullopt;
    if (opaqueKey == m_key)
        return;
    m_key = opaqueKey;
    m_frame.reset();
    m_rowMade.clear();
}

FrameComposer::Change FrameComposer::compose(Rect requested, std::span<const TextLayer> texts)
{
    // The runs are kept from one composition to the next, so that a tick
    // allocates none; but not the thousands of the first, when every drawn
    // pixel joins the shape.
    for (std::vector<Rect>* runs : {&m_removedRuns, &m_addedRuns}) {
        if (runs->capacity() > KeptRuns)
            std::vector<Rect>().swap(*runs);
        runs->clear();
    }
    const Rect rect = requested.normalized().intersected(bounds());
    if (rect.isEmpty())
        return {};
    // Made only now, so that a form set up in several steps (size, then key)
    // allocates its frame once. The memory comes zeroed and untouched from
    // the system (calloc maps it fresh at this size) and its rows are filled
    // as they are first written: at start-up each page touched costs a fault.
    if (!m_frame) {
        void* bits = std::calloc(std::size_t(m_width) * std::size_t(m_height), sizeof(std::uint32_t));
        if (!bits)
            throw std::bad_alloc();
        m_frame.reset(static_cast<std::uint32_t*>(bits));
        m_rowMade.assign(std::size_t(m_height), false);
        m_rowFill = m_key.value_or(m_back);
    }

    Rect changed;
    const std::int32_t stripHeight = std::int32_t(
        std::clamp<std::size_t>(ScratchBytes / (std::size_t(rect.width()) * 4), 1, std::size_t(StripHeight)));
    for (std::int32_t top = rect.top; top < rect.bottom; top += stripHeight)
        changed =
            changed.united(composeStrip({rect.left, top, rect.right, std::min(top + stripHeight, rect.bottom)}, texts));
    if (changed.isEmpty())
        return {};
    return Change{changed, m_removedRuns, m_addedRuns};
}

PixelView FrameComposer::framePart(Rect requested) const
{
    const Rect rect = requested.normalized().intersected(bounds());
    if (!m_frame || rect.isEmpty())
        return {};
    makeRows(rect.top, std::int32_t(rect.height()));
    return {row(rect.top) + rect.left, std::int32_t(rect.width()), std::int32_t(rect.height()), m_width};
}

void FrameComposer::makeRows(std::int32_t first, std::int32_t count) const
{
    for (std::int32_t y = first; y < first + count; ++y) {
        if (m_rowMade[std::size_t(y)])
            continue;
        std::fill(row(y), row(y) + m_width, m_rowFill);
        m_rowMade[std::size_t(y)] = true;
    }
}

std::vector<Rect> FrameComposer::drawn() const
{
    if (!m_key)
        return {bounds()};
    std::vector<Rect> runs;
    if (!m_frame)
        return runs;
    const std::uint32_t key = *m_key;
    for (std::int32_t y = 0; y < m_height; ++y) {
        if (!m_rowMade[std::size_t(y)])
            continue;
        const std::uint32_t* line = row(y);
        std::int32_t x = 0;
        while (x < m_width) {
            while (x < m_width && opaque(line[x]) == key)
                ++x;
            const std::int32_t start = x;
            while (x < m_width && opaque(line[x]) != key)
                ++x;
            if (x > start)
                runs.push_back({start, y, x, y + 1});
        }
    }
    return runs;
}

void FrameComposer::seeThrough(Rect rect, std::uint32_t* out, std::ptrdiff_t stride) const
{
    makeRows(rect.top, std::int32_t(rect.height()));
    const std::uint32_t key = m_key.value_or(0);
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
        const std::uint32_t* in = row(y) + rect.left;
        std::uint32_t* line = out + (y - rect.top) * stride;
        for (std::int64_t x = 0; x < rect.width(); ++x)
            line[x] = m_key && opaque(in[x]) == key ? 0u : opaque(in[x]);
    }
}

Rect FrameComposer::composeStrip(Rect rect, std::span<const TextLayer> texts)
{
    const std::int32_t width = std::int32_t(rect.width());
    const std::size_t pixels = std::size_t(width) * std::size_t(rect.height());
    if (m_scratch.size() < pixels)
        m_scratch.resize(std::max(pixels, ScratchBytes / sizeof(std::uint32_t)));
    std::uint32_t* scratch = m_scratch.data();
    const bool keyedBackground = m_key && *m_key == m_back;
    std::fill(scratch, scratch + pixels, keyedBackground ? 0u : m_back);
    if (!keyedBackground)
        paintPicture(scratch, rect, m_picture, m_pictureWidth, m_pictureHeight);
    for (const TextLayer& text : texts) {
        if (!text.rect.intersected(rect).isEmpty())
            paintText(scratch, rect, text);
    }

    std::int32_t changedLeft = width;
    std::int32_t changedRight = -1;
    std::int32_t changedTop = std::int32_t(rect.height());
    std::int32_t changedBottom = -1;
    const bool keyed = m_key.has_value();
    const std::uint32_t key = m_key.value_or(0);
    // A pixel that turns into the key or out of it leaves or joins the
    // shape; consecutive ones in a row make one run.
    const auto extend = [](std::vector<Rect>& runs, std::int32_t x, std::int32_t y) {
        if (!runs.empty() && runs.back().top == y && runs.back().right == x)
            ++runs.back().right;
        else
            runs.push_back({x, y, x + 1, y + 1});
    };
    const auto composed = [&](std::uint32_t in) {
        return !keyedBackground ? opaque(in) : alphaOf(in) >= CoveredAlpha ? opaque(unpremultiply(in)) : key;
    };
    for (std::int32_t y = 0; y < std::int32_t(rect.height()); ++y) {
        const std::uint32_t* in = scratch + std::size_t(y) * std::size_t(width);
        if (!m_rowMade[std::size_t(rect.top + y)]) {
            // An unwritten row stays so while all that is composed onto it
            // is its fill.
            if (std::all_of(in, in + width, [&](std::uint32_t pixel) { return composed(pixel) == m_rowFill; }))
                continue;
            makeRows(rect.top + y, 1);
        }
        std::uint32_t* out = row(rect.top + y) + rect.left;
        for (std::int32_t x = 0; x < width; ++x) {
            // Most of a strip is the key before and after: skip it eight
            // pixels at a time.
            if (keyedBackground && (x & 7) == 0 && x + 8 <= width && unchangedKey(in + x, out + x, key)) {
                x += 7;
                continue;
            }
            const std::uint32_t pixel = composed(in[x]);
            if (pixel == out[x])
                continue;
            if (keyed && (out[x] == key) != (pixel == key))
                extend(pixel == key ? m_removedRuns : m_addedRuns, rect.left + x, rect.top + y);
            out[x] = pixel;
            changedLeft = std::min(changedLeft, x);
            changedRight = std::max(changedRight, x);
            changedTop = std::min(changedTop, y);
            changedBottom = std::max(changedBottom, y);
        }
    }
    if (changedRight < 0)
        return {};
    return {rect.left + changedLeft, rect.top + changedTop, rect.left + changedRight + 1, rect.top + changedBottom + 1};
}

} // namespace compose
