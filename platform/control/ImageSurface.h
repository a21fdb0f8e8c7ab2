#pragma once

#include "platform/control/DrawingSurface.h"
#include "platform/control/SystemColour.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Image.h"
#include "platform/raster/Picture.h"

#include <memory>

namespace control {

// A drawing surface on an image in memory. It serves as the button's own
// surface (a host shows image() in its window and passes that window's handle
// to setWindow) and as a hidden picture surface such as imgIcon and imgDis,
// which hold a picture and may size themselves to it.
class ImageSurface final : public DrawingSurface {
public:
    ImageSurface(std::int32_t width, std::int32_t height, raster::Colour backColor = control::SystemButtonFace);

    const raster::Image& image() const noexcept { return m_image; }
    // A new size erases the image to the background colour.
    void resize(std::int32_t width, std::int32_t height);
    void setWindow(raster::Hwnd window) noexcept { m_window = window; }

    // The picture the surface holds (empty when none). Setting it draws the
    // picture anew over the background colour at (0, 0); with auto-size on
    // the surface first takes the picture's size.
    const std::shared_ptr<const raster::Picture>& picture() const noexcept { return m_picture; }
    void setPicture(std::shared_ptr<const raster::Picture> picture);
    bool autoSize() const noexcept { return m_autoSize; }
    // Turning auto-size on makes the surface take its picture's size now.
    void setAutoSize(bool on);

    float scaleWidth() const override { return static_cast<float>(m_image.width()); }
    float scaleHeight() const override { return static_cast<float>(m_image.height()); }
    raster::Hdc hdc() const override { return m_dc.handle(); }
    raster::Hwnd hWnd() const override { return m_window; }
    raster::Colour backColor() const override { return m_backColor; }
    void setBackColor(raster::Colour colour) override;
    raster::Colour foreColor() const override { return m_foreColor; }
    void setForeColor(raster::Colour colour) override;
    text::FontRef font() const override { return m_font; }
    void setFont(text::FontRef font) override;
    float currentX() const override { return m_currentX; }
    float currentY() const override { return m_currentY; }
    void setCurrentX(float x) override { m_currentX = x; }
    void setCurrentY(float y) override { m_currentY = y; }
    void print(std::u16string_view text) override;
    float textWidth(std::u16string_view text) const override;
    float textHeight(std::u16string_view text) const override;
    void setPixel(float x, float y, raster::Colour colour) override;
    raster::Colour readPixel(float x, float y) const override;
    void clear() override;

private:
    void render();

    raster::Image m_image;
    raster::DeviceContext m_dc{m_image};
    raster::Hwnd m_window = 0;
    raster::Colour m_backColor;
    raster::Colour m_foreColor = raster::Black;
    text::FontRef m_font = std::make_shared<text::Font>();
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
    std::shared_ptr<const raster::Picture> m_picture;
    bool m_autoSize = false;
};

} // namespace control
