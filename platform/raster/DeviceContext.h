#pragma once

#include "platform/raster/Colour.h"
#include "platform/raster/HandleTable.h"
#include "platform/raster/Image.h"

namespace raster {

// A device context: a handle under which the drawing operations of Gdi.h
// reach an image, plus the pen those operations draw outlines with.
// Constructing one registers it; destroying it makes its handle name nothing,
// so a stale handle draws nothing, as a failing platform call would.
// The image must outlive the device context.
class DeviceContext {
public:
    explicit DeviceContext(Image& image);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Hdc handle() const noexcept { return m_handle; }
    Image& image() noexcept { return m_image; }
    const Image& image() const noexcept { return m_image; }

    // The solid, one pixel wide pen of RoundRect.
    Colour penColour() const noexcept { return m_penColour; }
    void setPenColour(Colour colour) noexcept { m_penColour = colour; }

    // nullptr for 0, for a handle of another kind and for a released one.
    static DeviceContext* find(Hdc handle) noexcept;

private:
    Image& m_image;
    Colour m_penColour = Black;
    Hdc m_handle;
};

} // namespace raster
