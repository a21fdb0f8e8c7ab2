/*
 * Reads a picture box from its design, composes its pixels and decides what counts as a click. The
 * constructor fixes the rectangle and border first, because the client area derived from them
 * limits how much of the picture is decoded. paint() builds a fresh image from that stored state
 * on each call, while press() and release() share the armed flag, which painting does not read.
 */
#include "platform/forms/PictureBoxModel.h"

#include "platform/control/SystemColour.h"
#include "platform/design/DesignNode.h"
#include "platform/design/Geometry.h"
#include "platform/forms/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace forms {

namespace {

// The ring `inset` pixels in from the box's outside, as the class comment
// lays it out.
void paintRing(raster::Image& box, std::int32_t inset, raster::Colour topLeft, raster::Colour bottomRight)
{
    const std::int32_t right = box.width() - 1 - inset;
    const std::int32_t bottom = box.height() - 1 - inset;
    // The first colour stops one pixel short of the right column and the bottom row, leaving those
    // corners to the second. In a box 10 wide at inset 1, right is 8: the top row covers x 1 to 7
    // and the right column is x 8.
    box.fillRect({inset, inset, right, inset + 1}, topLeft);
    box.fillRect({inset, inset, inset + 1, bottom}, topLeft);
    box.fillRect({inset, bottom, right + 1, bottom + 1}, bottomRight);
    box.fillRect({right, inset, right + 1, bottom + 1}, bottomRight);
}

// A premultiplied 0xAARRGGBB pixel over an opaque 0xFFRRGGBB one: each
// channel is source + destination * (255 - alpha) / 255, rounded, and at most
// 255 for a source whose channels exceed its alpha.
std::uint32_t over(std::uint32_t source, std::uint32_t destination)
{
    const std::uint32_t rest = 255 - (source >> 24);
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        // Adding 127 before the division rounds to the nearest integer. A source channel of 64 at
        // alpha 128 over 255 gives 64 + (255 * 127 + 127) / 255 = 64 + 127 = 191.
        const std::uint32_t channel =
            ((source >> shift) & 0xFFu) + (((destination >> shift) & 0xFFu) * rest + 127) / 255;
        out |= std::min(channel, 255u) << shift;
    }
    return out;
}

} // namespace

PictureBoxModel::PictureBoxModel(const DesignNode& design, WindowSystem& system)
    : m_name(design.name())
{
    design.expectOnlyKeys(
        {"Left", "Top", "Width", "Height", "TabIndex", "TabStop", "Picture", "BorderStyle", "Appearance"});
    m_rect = toPixels(readTwipsRect(design, {1215, 1215, 0}), 1);
    m_tabIndex = design.intInRange("TabIndex", 0, 0, 32767);
    m_tabStop = design.boolean("TabStop", true);
    m_borderStyle = design.intInRange("BorderStyle", 1, 0, 1);
    m_appearance = design.intInRange("Appearance", 1, 0, 1);

    const std::string path = design.text("Picture");
    if (path.empty())
        return;
    // Only what the client area shows is decoded; a box with none still asks
    // for a pixel, so that a picture that cannot be read is reported alike.
    const raster::Rect client = clientRect();
    try {
        m_picture = system.readPicture(path, std::max<std::int32_t>(std::int32_t(client.width()), 1),
            std::max<std::int32_t>(std::int32_t(client.height()), 1), 1);
    } catch (const std::runtime_error&) {
        design.fail(design.find("Picture")->line, "Picture", "no picture can be read from \"" + path + '"');
    }
}

int PictureBoxModel::borderWidth() const { return m_borderStyle == 0 ? 0 : m_appearance == 1 ? SunkenBorderWidth : 1; }

raster::Rect PictureBoxModel::clientRect() const
{
    const std::int32_t border = borderWidth();
    const std::int32_t width = std::int32_t(m_rect.width());
    const std::int32_t height = std::int32_t(m_rect.height());
    // The clamp keeps right and bottom from falling below left and top: a sunken box 3 wide gives
    // max(2, 1) = 2, an empty area rather than an inverted one.
    return {border, border, std::max(border, width - border), std::max(border, height - border)};
}

raster::Image PictureBoxModel::paint() const
{
    raster::Image box(std::int32_t(m_rect.width()), std::int32_t(m_rect.height()),
        control::resolveSystemColour(control::SystemButtonFace));
    const raster::Rect client = clientRect();
    // Clipping to both the client area and the picture's size keeps the source indexes below
    // within the picture, whichever of the two is larger.
    const raster::Rect shown =
        client.intersected({client.left, client.top, client.left + m_picture.width, client.top + m_picture.height});
    for (std::int32_t y = shown.top; y < shown.bottom; ++y) {
        const std::uint32_t* from =
            m_picture.pixels.data() + std::size_t(y - client.top) * std::size_t(m_picture.width);
        std::uint32_t* to = box.scanLine(y);
        for (std::int32_t x = shown.left; x < shown.right; ++x)
            to[x] = over(from[x - client.left], to[x]);
    }
    if (m_borderStyle == 0)
        return box;
    if (m_appearance == 1) {
        paintRing(box, 0, OuterShadow, OuterHighlight);
        paintRing(box, 1, InnerDarkShadow, InnerLight);
    } else {
        paintRing(box, 0, FlatLine, FlatLine);
    }
    return box;
}

bool PictureBoxModel::isOver(raster::Point at) const
{
    return raster::Rect{0, 0, std::int32_t(m_rect.width()), std::int32_t(m_rect.height())}.contains(at.x, at.y);
}

void PictureBoxModel::press(Button button, raster::Point at)
{
    if (button == Button::Left && isOver(at))
        m_armed = true;
}

bool PictureBoxModel::release(Button button, raster::Point at)
{
    if (button != Button::Left)
        return false;
    const bool click = m_armed && isOver(at);
    // Disarmed before the handler runs, so a release that reaches the box from within the handler
    // does not count as a second click.
    m_armed = false;
    if (click && m_clicked)
        Runtime::runHandler(m_clicked);
    // Still true when no handler is set, since the result tells of the click and not of the
    // handler.
    return click;
}

} // namespace forms
