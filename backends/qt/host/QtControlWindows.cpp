/*
 * Creates control windows on a form and keeps them in the tab order that the form's other controls
 * share. Indexes are given with addToTabOrder; linkTabOrder, nextTabIndex and focusFirst pass
 * straight on to the form's TabOrder.
 */
#include "backends/qt/host/QtControlWindows.h"

#include "backends/qt/forms/QtValues.h"
#include "backends/qt/host/ControlWindow.h"
#include "backends/qt/widgets/TabOrder.h"

namespace forms::host {

QtControlWindows::QtControlWindows(QWidget& form)
    : m_form(&form)
{
}

std::unique_ptr<SiteWindow> QtControlWindows::makeWindow(
    HostedControl& site, const raster::Image& image, const std::string& name, raster::Rect bounds)
{
    auto window = std::make_unique<ControlWindow>(site, image, *m_form);
    window->setObjectName(toQString(name));
    window->setGeometry(toQRect(bounds));
    return window;
}

void QtControlWindows::addToTabOrder(SiteWindow& window, int tabIndex)
{
    // The cast throws std::bad_cast for a window that is not a ControlWindow, such as one from
    // another backend.
    TabOrder::of(*m_form).add(dynamic_cast<ControlWindow&>(window), tabIndex);
}

void QtControlWindows::linkTabOrder() { TabOrder::of(*m_form).link(); }

int QtControlWindows::nextTabIndex() const { return TabOrder::of(*m_form).next(); }

void QtControlWindows::focusFirst() { TabOrder::of(*m_form).focusFirst(); }

std::vector<SiteWindow*> QtControlWindows::tabOrder() const
{
    std::vector<SiteWindow*> order;
    if (!m_form)
        return order;
    for (QWidget* widget : TabOrder::of(*m_form).controls()) {
        // The form's order may also hold widgets that are not hosted controls; these are left out
        // and the rest keep their order.
        if (auto* window = qobject_cast<ControlWindow*>(widget))
            order.push_back(window);
    }
    return order;
}

} // namespace forms::host
