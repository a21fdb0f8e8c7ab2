#pragma once

#include "platform/forms/TabSequence.h"
#include "platform/host/ControlWindows.h"
#include "platform/host/HostedControl.h"
#include "tests/forms_core/FakeBackend.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The fake backend's windows for hosted controls: one form whose control
// windows record what the host hands them, keep the form's tab order in a
// forms::TabSequence, and move the focus the way a window system does, by the
// tab key or by activating another window.
namespace forms_test {

class FakeControlWindows;

class FakeSiteWindow final : public forms::host::SiteWindow {
public:
    FakeSiteWindow(FakeControlWindows& form, forms::host::HostedControl& site, const raster::Image& image,
        std::string name, raster::Rect bounds)
        : name(std::move(name))
        , site(site)
        , m_form(form)
        , m_image(image)
        , m_bounds(bounds)
    {
    }
    ~FakeSiteWindow() override;

    void setWindowRegion(std::optional<raster::Region> region, bool) override
    {
        ++m_regionsSet;
        this->region = std::move(region);
    }
    raster::Rect bounds() const override { return m_bounds; }
    const std::optional<raster::Region>& windowRegion() const override { return region; }
    int regionsSet() const override { return m_regionsSet; }
    // Shows the image at once: a change is one as soon as the site looks.
    bool showChanges() override
    {
        const std::vector<std::uint32_t> now(
            m_image.bits(), m_image.bits() + std::size_t(m_image.width()) * std::size_t(m_image.height()));
        if (now == shown)
            return false;
        shown = now;
        return true;
    }
    void bringToFront() override;

    const std::string name;
    forms::host::HostedControl& site;
    std::optional<raster::Region> region;
    std::vector<std::uint32_t> shown;
    // Whether the tab key stops at it.
    bool tabStop = true;

private:
    FakeControlWindows& m_form;
    const raster::Image& m_image;
    raster::Rect m_bounds;
    int m_regionsSet = 0;
};

class FakeControlWindows final : public forms::host::ControlWindows {
public:
    std::unique_ptr<forms::host::SiteWindow> makeWindow(forms::host::HostedControl& site, const raster::Image& image,
        const std::string& name, raster::Rect bounds) override
    {
        auto window = std::make_unique<FakeSiteWindow>(*this, site, image, name, bounds);
        made.push_back(name);
        stacking.push_back(window.get());
        return window;
    }
    void addToTabOrder(forms::host::SiteWindow& window, int tabIndex) override
    {
        order.add(static_cast<FakeSiteWindow*>(&window), tabIndex);
    }
    void linkTabOrder() override { ++links; }
    int nextTabIndex() const override { return order.nextIndex(); }
    void focusFirst() override
    {
        if (const auto first = order.first(stops))
            focus(*first);
    }
    std::vector<forms::host::SiteWindow*> tabOrder() const override
    {
        const std::vector<FakeSiteWindow*> windows = order.ordered();
        return {windows.begin(), windows.end()};
    }

    // The focus moves to `window` within the form.
    void focus(FakeSiteWindow* window)
    {
        FakeSiteWindow* from = std::exchange(focused, window);
        if (from == window)
            return;
        if (from)
            from->site.focusOut(forms::host::FocusLoss::WithinForm);
        if (window)
            window->site.focusIn();
    }
    // The tab key, pressed in the focused window.
    void tab()
    {
        if (const auto next = focused ? order.nextAfter(focused, stops) : order.first(stops))
            focus(*next);
    }
    // Another window becomes active and then this form again: the focused
    // window loses the focus with its form and gets it back.
    void deactivateAndReturn()
    {
        if (!focused)
            return;
        focused->site.focusOut(forms::host::FocusLoss::WithWindow);
        focused->site.focusIn();
    }
    std::vector<std::string> stackingNames() const
    {
        std::vector<std::string> names;
        for (const FakeSiteWindow* window : stacking)
            names.push_back(window->name);
        return names;
    }
    std::vector<std::string> tabNames() const
    {
        std::vector<std::string> names;
        for (const FakeSiteWindow* window : order.ordered())
            names.push_back(window->name);
        return names;
    }

    // The names of the windows in the order they were made.
    std::vector<std::string> made;
    // Bottom first.
    std::vector<FakeSiteWindow*> stacking;
    forms::TabSequence<FakeSiteWindow*> order;
    FakeSiteWindow* focused = nullptr;
    int links = 0;

private:
    static bool stops(const FakeSiteWindow* window) { return window->tabStop; }
};

inline FakeSiteWindow::~FakeSiteWindow()
{
    std::erase(m_form.stacking, this);
    m_form.order.remove(this);
    if (m_form.focused == this)
        m_form.focused = nullptr;
}

inline void FakeSiteWindow::bringToFront()
{
    std::erase(m_form.stacking, this);
    m_form.stacking.push_back(this);
}

} // namespace forms_test
