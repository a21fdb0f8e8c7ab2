/*
 * Answers the controls' pointer questions from a shared pointer source, listening to it from
 * construction to destruction and translating Qt's points and widgets to the runtime's points and
 * window handles.
 */
#include "backends/qt/host/QtControlPointer.h"

#include "backends/qt/host/ControlWindow.h"

namespace forms::host {

QtControlPointer::QtControlPointer(std::shared_ptr<PointerSource> source)
    : m_source(std::move(source))
{
    m_source->addListener(*this);
}

QtControlPointer::~QtControlPointer() { m_source->removeListener(*this); }

raster::Point QtControlPointer::position(bool exact)
{
    const QPoint p = m_source->position(exact);
    return {p.x(), p.y()};
}

raster::Hwnd QtControlPointer::controlWindowAt(raster::Point screen)
{
    const QPoint global(screen.x, screen.y);
    QWidget* top = m_source->windowAt(global);
    if (!top)
        return 0;
    // childAt honours the children's masks, which are their regions.
    QWidget* child = top->childAt(top->mapFromGlobal(global));
    // The widget hit may lie inside a control window, so the search climbs to the nearest
    // ControlWindow. Where none is found the answer is 0.
    while (child && child != top && !qobject_cast<ControlWindow*>(child))
        child = child->parentWidget();
    auto* window = qobject_cast<ControlWindow*>(child);
    return window ? window->handle() : 0;
}

} // namespace forms::host
