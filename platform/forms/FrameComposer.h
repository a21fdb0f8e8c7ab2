#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <optional>
#include <vector>

namespace forms {

class Label;

// Keeps a form's picture in device pixels and recomposes only the part that
// changed, from its labels' cached images.
//
// With a colour key, every pixel of exactly the key colour is transparent and
// the composer reports how the region of all other pixels changes. When the
// background itself is the key, the labels are first composited over nothing,
// anti-aliased among themselves, and each pixel is then either text or key:
// covered at least half, it takes the text's own colour at full opacity;
// otherwise it is the key. So no drawn pixel is a blend with the key colour,
// which would survive the key as a fringe of mixed colour around the text.
class FrameComposer {
public:
    struct Change {
        // The smallest rectangle holding every pixel that changed.
        QRect repaint;
        // How the drawn region changed (empty without a colour key).
        QRegion removed;
        QRegion added;
        bool shapeChanged() const { return !removed.isEmpty() || !added.isEmpty(); }
    };

    // The frame comes into being at the first composition after this, filled
    // with the key or else the background.
    void resize(QSize size);
    QSize size() const { return m_size; }

    // back and key as 0xffRRGGBB.
    void setBackground(QRgb back);
    // A picture over the background colour, from the top-left corner,
    // unscaled and clipped to the frame; under the labels. Not shown where the
    // background is the colour key.
    void setPicture(const QImage& picture);
    // A new key starts the frame afresh: the next composition finds every
    // pixel it draws changed, against a frame of nothing but the key.
    void setColourKey(std::optional<QRgb> key);
    std::optional<QRgb> colourKey() const { return m_key; }

    // Recomposes rect from the labels, listed bottom first, and tells what
    // changed, so that only that is repainted and reshaped.
    Change compose(const QRect& rect, const std::vector<Label*>& labels);

    // RGB32; transparent parts hold the key colour. Null until the first
    // composition.
    const QImage& frame() const;
    // The part rect of the frame, sharing the frame's pixels (valid until the
    // next composition).
    QImage framePart(const QRect& rect) const;
    // The part rect of the frame for a window with an alpha channel: pixels of
    // the key colour fully transparent (0), every other pixel opaque
    // (ARGB32 premultiplied). Without a key, the frame's pixels as they are.
    QImage seeThrough(const QRect& rect) const;
    // Device pixels that are not the key colour (everything without a key),
    // worked out from the frame.
    QRegion drawn() const;

    // Labels are composed in strips of at most this many rows, and of no more
    // than ScratchBytes, whatever the width, so that the scratch stays small
    // however much changes.
    static constexpr int StripHeight = 64;
    static constexpr qsizetype ScratchBytes = 64 * 1024;
    static constexpr std::size_t KeptRuns = 1024;

private:
    QRect composeStrip(const QRect& rect, const std::vector<Label*>& labels);
    QRegion regionOfNonKeyPixels(const QRect& rect) const;
    // Rows first/count of the frame hold their pixels from now on.
    void makeRows(int first, int count) const;

    QSize m_size;
    // A row of the frame that no composition has written to yet is all
    // m_rowFill (the key, or else the background) and is left untouched in
    // freshly mapped memory, so that the rows without text never cost a page:
    // for the overlay, some 200 of its 501.
    mutable QImage m_frame;
    mutable std::vector<bool> m_rowMade;
    QRgb m_rowFill = 0;
    std::vector<QRgb> m_scratch;
    QRgb m_back = 0xFF000000;
    QImage m_picture;
    std::optional<QRgb> m_key;
    std::vector<QRect> m_removedRuns;
    std::vector<QRect> m_addedRuns;
};

} // namespace forms
