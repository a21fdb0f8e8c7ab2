/*
 * Ties each DeviceContext object to a handle through one table of plain pointers. The constructor
 * enters the object and the destructor takes it out, so find only ever reaches contexts that still
 * exist.
 */
#include "platform/raster/DeviceContext.h"

#include <stdexcept>

namespace raster {

namespace {

HandleTable<DeviceContext*, HandleKind::DeviceContext>& table()
{
    static HandleTable<DeviceContext*, HandleKind::DeviceContext> instance;
    return instance;
}

} // namespace

DeviceContext::DeviceContext(Image& image)
    : m_image(image)
    , m_handle(table().insert(this))
{
    // Throwing here skips the destructor, so no entry for handle 0 is ever taken out.
    if (m_handle == 0) {
        throw std::runtime_error("No device context handle left: 65535 are in use");
    }
}

DeviceContext::~DeviceContext() { table().take(m_handle); }

DeviceContext* DeviceContext::find(Hdc handle) noexcept
{
    DeviceContext** found = table().find(handle);
    return found ? *found : nullptr;
}

} // namespace raster
