/*
 * Keeps a control's face as one persistent image and draws on it in software. Colours are stored
 * as given and resolved at each use, since they may be system values. Background colour, picture
 * and auto-size flag together decide what render() paints, and that repaint replaces text and
 * pixels drawn earlier.
 */
#include "platform/control/ImageSurface.h"

#include "platform/raster/Rounding.h"
#include "platform/text/TextPainter.h"

#include <stdexcept>

namespace control {

using raster::Colour;

ImageSurface::ImageSurface(std::int32_t width, std::int32_t height, Colour backColor)
    : m_image(width, height, control::resolveSystemColour(backColor))
    , m_backColor(backColor)
{
    // The device context holds its own resolved pen colour, so it must be set here and again
    // whenever the foreground changes.
    m_dc.setPenColour(control::resolveSystemColour(m_foreColor));
}

void ImageSurface::resize(std::int32_t width, std::int32_t height)
{
    m_image.resize(width, height, control::resolveSystemColour(m_backColor));
}

void ImageSurface::setPicture(std::shared_ptr<const raster::Picture> picture)
{
    m_picture = std::move(picture);
    render();
}

void ImageSurface::setAutoSize(bool on)
{
    m_autoSize = on;
    // A picture that already fits is not rendered again, so what was drawn over it survives;
    // switching auto-size off leaves the size as it is.
    if (on && m_picture && (m_picture->width() != m_image.width() || m_picture->height() != m_image.height())) {
        render();
    }
}

void ImageSurface::render()
{
    const Colour background = control::resolveSystemColour(m_backColor);
    // Without a picture there is no size to adopt: the image keeps its dimensions and is only
    // erased.
    if (m_autoSize && m_picture) {
        m_image.resize(m_picture->width(), m_picture->height(), background);
    } else {
        m_image.fill(background);
    }
    if (m_picture) {
        m_picture->renderOver(m_image, background);
    }
}

void ImageSurface::setBackColor(Colour colour)
{
    m_backColor = colour;
    // clear() fills from m_backColor, so the new colour must be stored first.
    clear();
}

void ImageSurface::setForeColor(Colour colour)
{
    m_foreColor = colour;
    m_dc.setPenColour(control::resolveSystemColour(colour));
}

void ImageSurface::setFont(text::FontRef font)
{
    if (!font) {
        throw std::invalid_argument("The surface's font cannot be set to an empty font reference");
    }
    text::pixelSize(*font); // refuses a size that cannot be drawn before anything changes
    m_font = std::move(font);
}

void ImageSurface::print(std::u16string_view text)
{
    const std::int32_t x = raster::roundHalfEven(m_currentX);
    const std::int32_t y = raster::roundHalfEven(m_currentY);
    text::drawText(m_image, *m_font, x, y, control::resolveSystemColour(m_foreColor), text);
    m_currentX = 0.0f;
    // Advances from the rounded y: from 2.5 with text 13 high, the next line starts at 15, not
    // 15.5.
    m_currentY = static_cast<float>(y + text::measureText(*m_font, text).height);
}

float ImageSurface::textWidth(std::u16string_view text) const
{
    return static_cast<float>(text::measureText(*m_font, text).width);
}

float ImageSurface::textHeight(std::u16string_view text) const
{
    return static_cast<float>(text::measureText(*m_font, text).height);
}

void ImageSurface::setPixel(float x, float y, Colour colour)
{
    m_image.setPixel(raster::roundHalfEven(x), raster::roundHalfEven(y), control::resolveSystemColour(colour));
}

Colour ImageSurface::readPixel(float x, float y) const
{
    const std::int32_t px = raster::roundHalfEven(x);
    const std::int32_t py = raster::roundHalfEven(y);
    // Bounds are tested after rounding: -0.5 becomes 0 and counts as inside, while 9.5 in an image
    // 10 wide becomes 10 and yields the outside value.
    return m_image.contains(px, py) ? m_image.pixel(px, py) : Colour(0xFFFFFFFFu);
}

void ImageSurface::clear() { m_image.fill(control::resolveSystemColour(m_backColor)); }

} // namespace control
