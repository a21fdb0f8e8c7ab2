#pragma once

#include "platform/host/ControlWindows.h"

#include <QPointer>
#include <QWidget>

namespace forms::host {

// The hosted controls' windows on one Qt form: ControlWindow children of it,
// in the form's one tab order (forms::TabOrder). Once the form is destroyed
// its order is empty.
class QtControlWindows final : public ControlWindows {
public:
    explicit QtControlWindows(QWidget& form);

    QWidget* form() const { return m_form; }

    std::unique_ptr<SiteWindow> makeWindow(
        HostedControl& site, const raster::Image& image, const std::string& name, raster::Rect bounds) override;
    void addToTabOrder(SiteWindow& window, int tabIndex) override;
    void linkTabOrder() override;
    int nextTabIndex() const override;
    void focusFirst() override;
    std::vector<SiteWindow*> tabOrder() const override;

private:
    QPointer<QWidget> m_form;
};

} // namespace forms::host
