// Region handles: made from a rounded rectangle, then handed to a window or
// deleted.
#include "platform/raster/Gdi.h"
#include "platform/raster/Region.h"
#include "platform/raster/Window.h"

#include <optional>

namespace raster {

namespace {

// Built on the first call, so a handle can be made even while another file's statics are still
// initialising. All the functions below share this one table.
HandleTable<std::optional<Region>, HandleKind::Region>& regions()
{
    static HandleTable<std::optional<Region>, HandleKind::Region> instance;
    return instance;
}

} // namespace

Hrgn CreateRoundRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t width, std::int32_t height)
{
    return regions().insert(Region::roundRect(left, top, right, bottom, width, height));
}

int SetWindowRgn(Hwnd window, Hrgn region, bool redraw)
{
    // Stays std::nullopt for handle 0, which tells the window to drop its clipping. Any other
    // handle is taken out of the table, so the region belongs to the window afterwards.
    std::optional<Region> shape;
    if (region != 0) {
        shape = regions().take(region);
        if (!shape) {
            return 0;
        }
    }
    Window* target = Window::find(window);
    if (!target) {
        return 0;
    }
    target->setWindowRegion(std::move(shape), redraw);
    return 1;
}

bool DeleteObject(Hrgn region) { return regions().take(region).has_value(); }

} // namespace raster
