/*
 * Turns the mouse and key events of one control window into notifications, remembering between
 * events which buttons are held and whether a left press may still become a click. Presses set
 * this state and releases clear it, so events have to arrive in the order they happened.
 */
#include "platform/host/ControlInput.h"

#include "platform/host/HostedControl.h"

#include <cmath>
#include <optional>
#include <utility>

namespace forms::host {

namespace {

// Accepts exactly one button; 0 or a sum such as 3 is refused.
bool isButton(std::int16_t button) { return button == LeftButton || button == RightButton || button == MiddleButton; }

} // namespace

void ControlInput::press(std::int16_t button, std::int16_t shift, float x, float y, Press count)
{
    if (!isButton(button))
        return;
    // Left then right gives 1 | 2 = 3; releasing left leaves 2, so the pointer is still held.
    m_held = static_cast<std::int16_t>(m_held | button);
    if (button == LeftButton) {
        // A double press clears the flag, which is why its release makes no click.
        m_clickPending = count == Press::Single;
        if (count == Press::Double) {
            m_site.notify([](control::UserControl& c) { c.dblClick(); });
            return;
        }
    }
    m_site.notify([&](control::UserControl& c) { c.mouseDown(button, shift, x, y); });
}

void ControlInput::release(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (!isButton(button))
        return;
    m_held = static_cast<std::int16_t>(m_held & ~button);
    // The arguments are the handler's to change; the click test keeps the
    // point the window system gave.
    const float atX = x;
    const float atY = y;
    m_site.notify([&](control::UserControl& c) { c.mouseUp(button, shift, x, y); });
    if (button != LeftButton)
        return;
    // The exchange comes first so that the flag is cleared even when the point misses.
    const bool click = std::exchange(m_clickPending, false) && hits(atX, atY);
    if (click)
        m_site.notify([](control::UserControl& c) { c.click(); });
}

void ControlInput::move(std::int16_t buttons, std::int16_t shift, float x, float y)
{
    // The buttons are the caller's, not m_held.
    m_site.notify([&](control::UserControl& c) { c.mouseMove(buttons, shift, x, y); });
}

void ControlInput::keyDown(std::int16_t keyCode, std::int16_t shift)
{
    m_site.notify([&](control::UserControl& c) { c.keyDown(keyCode, shift); });
}

void ControlInput::typed(std::int16_t character)
{
    m_site.notify([&](control::UserControl& c) { c.keyPress(character); });
}

void ControlInput::keyUp(std::int16_t keyCode, std::int16_t shift, bool repeated)
{
    if (repeated)
        return;
    m_site.notify([&](control::UserControl& c) { c.keyUp(keyCode, shift); });
}

bool ControlInput::hits(float x, float y) const
{
    const SiteWindow* window = m_site.window();
    // A MouseUp handler may have led to the window's end; no click follows then.
    if (!window)
        return false;
    // Half a pixel rounds away from zero.
    const long px = std::lround(x);
    const long py = std::lround(y);
    const raster::Rect bounds = window->bounds();
    const std::optional<raster::Region>& region = window->windowRegion();
    // Only the size of bounds counts, because the point is relative to the window.
    return px >= 0 && py >= 0 && px < bounds.width() && py < bounds.height() && (!region || region->contains(px, py));
}

} // namespace forms::host
