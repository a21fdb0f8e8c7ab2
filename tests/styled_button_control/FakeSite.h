#pragma once

#include "platform/control/ControlSite.h"
#include "platform/control/ImageSurface.h"
#include "platform/raster/Region.h"
#include "platform/raster/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The window a button draws in: remembers the region it was given.
class FakeWindow final : public raster::Window {
public:
    void setWindowRegion(std::optional<raster::Region> shape, bool redraw) override
    {
        region = std::move(shape);
        repaintAsked = redraw;
        ++regionsInstalled;
    }

    std::optional<raster::Region> region;
    bool repaintAsked = false;
    int regionsInstalled = 0; // one per redraw
};

// A host for one button, all in memory: the surface and its window placed at
// `origin` on a pretend screen, the ambient values, a log of change reports
// and of the timer's switching, and a pointer that tests move by hand.
// windowFromPoint answers like the system: the button's window only where its
// region (or, before any region, its rectangle) holds the point and nothing
// covers it.
class FakeSite final : public control::ControlSite {
public:
    static constexpr raster::Colour Sentinel = raster::rgb(1, 2, 3);
    static constexpr raster::Hwnd Desktop = 0;

    explicit FakeSite(std::int32_t width = 169, std::int32_t height = 41)
        : m_surface(width, height, Sentinel)
    {
        m_surface.setWindow(window.handle());
    }

    control::DrawingSurface& surface() override { return replacement ? *replacement : m_surface; }
    control::ImageSurface& imageSurface() { return m_surface; }

    std::u16string ambientName() const override { return name; }
    text::FontRef ambientFont() const override { return font; }
    bool ambientUserMode() const override { return userMode; }

    void propertyChanged(std::string_view property) override { changes.emplace_back(property); }

    void setTimerEnabled(bool on) override
    {
        timer = on;
        timerSwitches.push_back(on);
    }
    bool timerEnabled() const override { return timer; }

    raster::Point cursorPos() override
    {
        if (failCursor) {
            throw std::runtime_error("GetCursorPos failed");
        }
        return pointer;
    }

    raster::Hwnd windowFromPoint(raster::Point screen) override
    {
        const std::int64_t x = std::int64_t{screen.x} - origin.x;
        const std::int64_t y = std::int64_t{screen.y} - origin.y;
        if (covered || !m_surface.image().contains(x, y)) {
            return Desktop;
        }
        if (window.region && !window.region->contains(x, y)) {
            return Desktop;
        }
        return window.handle();
    }

    // Puts the pointer at (x, y) within the control.
    void pointAt(std::int32_t x, std::int32_t y) { pointer = {origin.x + x, origin.y + y}; }

    FakeWindow window;
    raster::Point origin{300, 200};
    raster::Point pointer{0, 0};
    bool covered = false; // another window lies over the button
    bool failCursor = false; // GetCursorPos throws
    std::u16string name = u"StylerButton1";
    text::FontRef font = std::make_shared<text::Font>();
    bool userMode = true;
    // Stands in for the image surface when set (a surface that fails, say).
    control::DrawingSurface* replacement = nullptr;
    std::vector<std::string> changes;
    bool timer = false;
    std::vector<bool> timerSwitches;

private:
    control::ImageSurface m_surface;
};
