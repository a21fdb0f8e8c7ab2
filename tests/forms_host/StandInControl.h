/*
 * Records what a host does to a control, in public members that a test can read directly. State
 * comes from either InitProperties or ReadProperties; both then draw and let the site's user mode
 * decide whether the timer runs. From there each tick compares the window under the pointer with
 * the control's own and redraws on a change, until Terminate stops the timer.
 */
#pragma once

#include "platform/control/ControlAdapter.h"
#include "platform/control/ControlSite.h"
#include "platform/control/PropertyBag.h"
#include "platform/raster/Gdi.h"

#include <functional>
#include <string>
#include <vector>

// A small control with the handlers a host drives. It writes down every
// notification it gets, fills its face with one colour clipped to a rounded
// region as a button does, and polls the pointer on its timer the way the
// styled button does, redrawing when the pointer comes or goes. Its count of
// ticks is the one thing a poll would not keep.
class StandInControl {
public:
    static constexpr raster::Colour Face = raster::rgb(10, 120, 200);
    static constexpr int tmrCheckInterval = 50;
    static constexpr bool tmrCheckPollsPointer = true;
    static constexpr control::ControlTimer<StandInControl> timer()
    {
        return {&StandInControl::tmrCheck_Timer, tmrCheckInterval, tmrCheckPollsPointer};
    }

    explicit StandInControl(control::ControlSite& site)
        : m_site(site)
    {
    }

    void InitProperties()
    {
        log.push_back("InitProperties");
        // Only caption and font are set here; the rest keep their member initialisers, so offset
        // stays 0, while a bag without an Offset would give 2.
        caption = m_site.ambientName();
        font = m_site.ambientFont();
        draw();
        m_site.setTimerEnabled(m_site.ambientUserMode());
    }
    void ReadProperties(control::PropertyBag& bag)
    {
        log.push_back("ReadProperties");
        caption = bag.readText("Caption", u"");
        // Announced before the later properties are read: a host that reacts at once still finds
        // the old colour, font and rounding.
        m_site.propertyChanged("Caption");
        colour = bag.readInt32("Colour", 0);
        offset = bag.readInt16("Offset", 2);
        flag = bag.readBoolean("Flag", control::BooleanTrue);
        font = bag.readFont("Font", m_site.ambientFont());
        icon = bag.readPicture("Icon", nullptr);
        rounded = bag.readInt32("Rounded", 5);
        draw();
        m_site.setTimerEnabled(m_site.ambientUserMode());
    }
    void WriteProperties(control::PropertyBag& bag) const
    {
        // Each default must equal the one ReadProperties passes for the same name, or a value left
        // out as default would come back changed.
        bag.writeText("Caption", caption, u"");
        bag.writeInt32("Colour", colour, 0);
        bag.writeInt16("Offset", offset, 2);
        bag.writeBoolean("Flag", flag, control::BooleanTrue);
        bag.writeFont("Font", font, m_site.ambientFont());
        bag.writePicture("Icon", icon, nullptr);
        bag.writeInt32("Rounded", rounded, 5);
    }
    void Terminate()
    {
        log.push_back("Terminate");
        // The list is static, so the caption outlives this instance; it also carries over from one
        // test to the next unless cleared.
        terminated.push_back(caption);
        m_site.setTimerEnabled(false);
    }

    void Click() { log.push_back("Click"); }
    void DblClick() { log.push_back("DblClick"); }
    void GotFocus() { log.push_back("GotFocus"); }
    void LostFocus() { log.push_back("LostFocus"); }
    void KeyDown(std::int16_t& keyCode, std::int16_t& shift) { log.push_back(keyEntry("KeyDown", keyCode, shift)); }
    void KeyPress(std::int16_t& keyAscii) { log.push_back("KeyPress " + std::to_string(keyAscii)); }
    void KeyUp(std::int16_t& keyCode, std::int16_t& shift) { log.push_back(keyEntry("KeyUp", keyCode, shift)); }
    void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y)
    {
        log.push_back(mouseEntry("MouseDown", button, shift, x, y));
        // The entry is logged first, so the hook already finds it. An unset hook must be skipped,
        // since calling an empty std::function throws.
        if (onMouseDown)
            onMouseDown();
    }
    void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y)
    {
        log.push_back(mouseEntry("MouseMove", button, shift, x, y));
    }
    void MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y)
    {
        log.push_back(mouseEntry("MouseUp", button, shift, x, y));
        if (onMouseUp)
            onMouseUp();
    }
    void tmrCheck_Timer()
    {
        ++ticks;
        // Off for the length of the tick and on again at its end, so a hook that turns the timer
        // off is overruled.
        m_site.setTimerEnabled(false);
        const raster::Point cursor = m_site.cursorPos();
        const bool overNow = m_site.windowFromPoint(cursor) == m_site.surface().hWnd();
        // Only a change is logged: over starts false, so a first tick with the pointer elsewhere
        // adds no entry.
        if (overNow != over) {
            over = overNow;
            draw();
            log.push_back(std::string(over ? "MouseEnters " : "MouseLeaves ") + std::to_string(cursor.x) + " " +
                std::to_string(cursor.y));
            // The hook must leave the control alive, as the site is used once more after it.
            if (onCrossing)
                onCrossing();
        }
        m_site.setTimerEnabled(true);
    }

    // The log without mouse moves, which a real pointer scatters about.
    std::vector<std::string> withoutMoves() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (entry.rfind("MouseMove", 0) != 0)
                out.push_back(entry);
        }
        return out;
    }

    std::vector<std::string> log;
    std::u16string caption;
    std::int32_t colour = 0;
    std::int16_t offset = 0;
    control::Boolean flag = 0;
    text::FontRef font;
    control::PropertyBag::PictureRef icon;
    std::int32_t rounded = 5;
    int ticks = 0;
    bool over = false;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onCrossing;
    // Captions of the instances terminated so far, in order.
    static inline std::vector<std::u16string> terminated;

private:
    static std::string keyEntry(const char* what, std::int16_t keyCode, std::int16_t shift)
    {
        return std::string(what) + " " + std::to_string(keyCode) + " " + std::to_string(shift);
    }
    static std::string mouseEntry(const char* what, std::int16_t button, std::int16_t shift, float x, float y)
    {
        // The casts drop the fraction, so x = 12.7 is logged as 12.
        return std::string(what) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
            std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    }

    void draw()
    {
        control::DrawingSurface& surface = m_site.surface();
        surface.setBackColor(Face);
        // The region is built from the surface's size at this moment. The corner ellipse is one
        // less than rounded: the default 5 gives 4 by 4.
        raster::SetWindowRgn(surface.hWnd(),
            raster::CreateRoundRectRgn(0, 0, static_cast<std::int32_t>(surface.scaleWidth()),
                static_cast<std::int32_t>(surface.scaleHeight()), rounded - 1, rounded - 1),
            true);
    }

    // Held by reference, so the site must outlive the control.
    control::ControlSite& m_site;
};
