#pragma once

#include "backends/qt/forms/PointerSource.h"
#include "platform/host/ControlPointer.h"

#include <memory>

namespace forms::host {

// The controls' pointer queries on a Qt pointer source (the X11 pointer watch
// or Qt's own queries): positions in Qt's global coordinates, and the control
// window under a point found among the children of the top-level window the
// source names.
class QtControlPointer final : public ControlPointer, private PointerSource::Listener {
public:
    explicit QtControlPointer(std::shared_ptr<PointerSource> source);
    ~QtControlPointer() override;
    QtControlPointer(const QtControlPointer&) = delete;
    QtControlPointer& operator=(const QtControlPointer&) = delete;

    PointerSource& source() const { return *m_source; }

    raster::Point position(bool exact) override;
    raster::Hwnd controlWindowAt(raster::Point screen) override;
    void beginTick() override { m_source->beginTick(); }
    bool followsChanges() const override { return m_source->followsChanges(); }

private:
    void pointerChanged() override { changed(); }

    std::shared_ptr<PointerSource> m_source;
};

} // namespace forms::host
