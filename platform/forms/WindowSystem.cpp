#include "platform/forms/WindowSystem.h"

namespace forms {

void NativeSurface::setSeeThroughByAlpha(bool on)
{
    if (on == m_seeThroughByAlpha)
        return;
    m_seeThroughByAlpha = on;
    if (m_seeThroughHandler)
        m_seeThroughHandler();
}

void NativeSurface::setColourKey(std::optional<std::uint32_t>) { }

void NativeSurface::storePicture(const compose::PixelView&, raster::Point) { }

void NativeSurface::fillPicture(std::uint32_t) { }

void NativeSurface::showPicture(raster::Rect) { }

} // namespace forms
