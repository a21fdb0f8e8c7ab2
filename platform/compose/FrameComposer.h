#pragma once

#include "platform/raster/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace compose {

// Pixels are 32-bit words, 0xAARRGGBB; rows are `stride` pixels apart.
struct PixelView {
    const std::uint32_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::ptrdiff_t stride = 0;
};

// 8-bit coverage, 0 (none) to 255 (full); rows are `stride` bytes apart.
struct Coverage {
    const std::uint8_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::ptrdiff_t stride = 0;
};

// A text to compose: its coverage in one opaque colour (0xFFRRGGBB), from
// the top-left corner of rect and clipped to it.
struct TextLayer {
    raster::Rect rect;
    std::uint32_t colour = 0xFF000000;
    Coverage coverage;
};

// Keeps a form's picture in device pixels and recomposes only the part that
// changed, from its texts' coverage.
//
// With a colour key, every pixel of exactly the key colour is transparent and
// the composer reports how the region of all other pixels changes. When the
// background itself is the key, the texts are first composited over nothing,
// anti-aliased among themselves, and each pixel is then either text or key:
// covered at least half, it takes the text's own colour at full opacity;
// otherwise it is the key. So no drawn pixel is a blend with the key colour,
// which would survive the key as a fringe of mixed colour around the text.
//
// Regions are lists of rows of one pixel, top to bottom and left to right in
// a row: the banded form a window system's region takes as it is.
class FrameComposer {
public:
    struct Change {
        // The smallest rectangle holding every pixel that changed.
        raster::Rect repaint;
        // How the drawn region changed (empty without a colour key); valid
        // until the next composition.
        std::span<const raster::Rect> removed;
        std::span<const raster::Rect> added;

        bool shapeChanged() const { return !removed.empty() || !added.empty(); }
    };

    // The frame comes into being at the first composition after this, filled
    // with the key or else the background.
    void resize(std::int32_t width, std::int32_t height);
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    raster::Rect bounds() const { return {0, 0, m_width, m_height}; }
    // back and key as 0xffRRGGBB.
    void setBackground(std::uint32_t back);
    // A picture (premultiplied 0xAARRGGBB) over the background colour, from
    // the top-left corner, unscaled and clipped to the frame; under the texts.
    // Not shown where the background is the colour key.
    void setPicture(PixelView premultiplied);
    // A new key starts the frame afresh: the next composition finds every
    // pixel it draws changed, against a frame of nothing but the key.
    void setColourKey(std::optional<std::uint32_t> key);
    std::optional<std::uint32_t> colourKey() const { return m_key; }

    // Recomposes rect from the texts, listed bottom first, and tells what
    // changed, so that only that is repainted and reshaped.
    Change compose(raster::Rect rect, std::span<const TextLayer> texts);

    // The part rect of the frame (0xFFRRGGBB; transparent parts hold the key
    // colour), sharing its pixels: valid until the next composition or
    // resize. Empty before the first composition.
    PixelView framePart(raster::Rect rect) const;
    PixelView frame() const { return framePart(bounds()); }
    // The part rect of the frame for a window with an alpha channel, into
    // out (rows `stride` pixels apart): pixels of the key colour fully
    // transparent (0), every other pixel opaque (premultiplied). Without a
    // key, the frame's pixels as they are. rect must lie in the frame.
    void seeThrough(raster::Rect rect, std::uint32_t* out, std::ptrdiff_t stride) const;
    // Device pixels that are not the key colour, worked out from the frame;
    // without a key, the whole frame as one rectangle.
    std::vector<raster::Rect> drawn() const;

    // Texts are composed in strips of at most this many rows, and of no more
    // than ScratchBytes, whatever the width, so that the scratch stays small
    // however much changes.
    static constexpr std::int32_t StripHeight = 64;
    static constexpr std::size_t ScratchBytes = 64 * 1024;
    static constexpr std::size_t KeptRuns = 1024;

private:
    raster::Rect composeStrip(raster::Rect rect, std::span<const TextLayer> texts);
    // Rows first/count of the frame hold their pixels from now on.
    void makeRows(std::int32_t first, std::int32_t count) const;
    std::uint32_t* row(std::int32_t y) const { return m_frame.get() + std::size_t(y) * std::size_t(m_width); }

    struct Free {
        void operator()(std::uint32_t* bits) const;
    };

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    // A row of the frame that no composition has written to yet is all
    // m_rowFill (the key, or else the background) and is left untouched in
    // freshly mapped memory, so that the rows without text never cost a page:
    // for the overlay, some 200 of its 501.
    std::unique_ptr<std::uint32_t[], Free> m_frame;
    mutable std::vector<bool> m_rowMade;
    std::uint32_t m_rowFill = 0;
    std::vector<std::uint32_t> m_scratch;
    std::uint32_t m_back = 0xFF000000;
    std::vector<std::uint32_t> m_picture;
    std::int32_t m_pictureWidth = 0;
    std::int32_t m_pictureHeight = 0;
    std::optional<std::uint32_t> m_key;
    std::vector<raster::Rect> m_removedRuns;
    std::vector<raster::Rect> m_addedRuns;
};

} // namespace compose
